// orbital-write-icon SIZE FILE: the window's icon (drawn by DrawOrbitalIcon) as a
// SIZE x SIZE PNG, so that the menu shows the same picture as the window.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/framework/png_writer.h"
#include "platform/framework/window_icon.h"

namespace {

// 0xAARRGGBB pixels as R G B A bytes.
std::vector<std::uint8_t> RgbaBytes(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels.size() * 4);
  for (const std::uint32_t pixel : pixels) {
    for (const int shift : {16, 8, 0, 24}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view text = argc == 3 ? argv[1] : "";
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size <= 0 ||
      size > 1024) {
    std::fputs("usage: orbital-write-icon SIZE FILE (SIZE from 1 to 1024)\n", stderr);
    return 2;
  }
  return WritePng(argv[2], size, size, RgbaBytes(DrawOrbitalIcon(size))) ? 0 : 1;
}
