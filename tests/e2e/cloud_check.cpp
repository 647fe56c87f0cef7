// orbital-cloud-check FILE.png: whether a screenshot shows the cloud in both signs' colours
// (exit status 0), for checks outside the test suite such as scripts/check-fresh-machine.
#include <png.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cloud_picture.h"

namespace {

// The sign colours of a 640 x 480 frame of the 2s cloud cover thousands of pixels each.
constexpr int kLeastPixelsOfEachSign = 200;

std::optional<Screenshot> ReadPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  Screenshot shot;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) {
    error = image.message;
    return std::nullopt;
  }
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbital-cloud-check FILE.png\n");
    return 2;
  }
  std::string error;
  const std::optional<Screenshot> shot = ReadPng(argv[1], error);
  if (!shot) {
    std::fprintf(stderr, "%s: cannot read the picture: %s\n", argv[1], error.c_str());
    return 1;
  }
  const int positive = CountPixels(*shot, IsPositiveColour);
  const int negative = CountPixels(*shot, IsNegativeColour);
  const bool showsCloud = positive >= kLeastPixelsOfEachSign && negative >= kLeastPixelsOfEachSign;
  std::printf("%s: %dx%d, %d pixels in the positive sign's colour, %d in the negative's: %s\n",
              argv[1], shot->width, shot->height, positive, negative,
              showsCloud ? "the cloud is shown" : "no cloud");
  return showsCloud ? 0 : 1;
}
