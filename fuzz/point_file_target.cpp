// Fuzz target of the point-file loader: the bytes become a point file on disk, which
// LoadPoints reads as the scene would.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/orbital_points.h"

namespace {

const std::filesystem::path& InputFile() {
  // Built once, on the first call, so every input of the run reuses one path and LoadPoints is
  // pointed at it a single time. The process id in the name keeps fuzz processes running side by
  // side from overwriting each other's input.
  static const std::filesystem::path path = [] {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("orbital-point-fuzz-" + std::to_string(::getpid()) + ".dat");
    // LoadPoints reads the file dataFilePath names.
    FUZZ_CHECK(HoldDataFilePath(Utf8ToUtf16(file.string())));
    std::atexit([] { std::filesystem::remove(InputFile()); });
    return file;
  }();
  return path;
}

// Compares floats exactly, so a colour that is off by one rounding step fails. The zero colour
// also needs alpha 0, unlike the two signed ones.
bool IsSignColour(const D3DXVECTOR4& c) {
  const bool positive = c.x == 0.8f && c.y == 0.0f && c.z == 0.8f && c.w == 1.0f;
  const bool negative = c.x == 0.0f && c.y == 0.8f && c.z == 0.8f && c.w == 1.0f;
  const bool zero = c.x == 0.0f && c.y == 0.0f && c.z == 0.0f && c.w == 0.0f;
  return positive || negative || zero;
}

}  // namespace

int FuzzPointFile(const std::uint8_t* data, std::size_t size) {
  {
    // The enclosing block closes the stream, flushing its buffer before LoadPoints opens the file.
    // Truncation keeps the tail of a longer earlier input out of this one.
    std::ofstream file(InputFile(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(file.good());
  }
  OrbitalVertex* vertices = nullptr;
  LoadPoints(vertices);
  FUZZ_CHECK(vertices != nullptr);
  // Checks the full count whatever the input's size, so even an empty file must yield complete
  // vertices.
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i) {
    FUZZ_CHECK(vertices[i].position.w == 1.0f);
    FUZZ_CHECK(IsSignColour(vertices[i].color));
  }
  // The array belongs to the caller; without this, each input would leak one.
  delete[] vertices;
  return 0;
}
