// orbital-cloud-check FILE.png: whether a screenshot shows the cloud in both signs' colours
// (exit status 0), for checks outside the test suite such as scripts/check-fresh-machine.
#include <cstdio>
#include <optional>
#include <string>

#include "cloud_picture.h"
#include "screenshot_file.h"

namespace {

// The sign colours of a 640 x 480 frame of the 2s cloud cover thousands of pixels each.
constexpr int kLeastPixelsOfEachSign = 200;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbital-cloud-check FILE.png\n");
    return 2;
  }
  std::string error;
  const std::optional<Screenshot> shot = ReadScreenshotFile(argv[1], error);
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
