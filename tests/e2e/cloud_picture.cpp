// Pixel classification with margins wide enough for the effect's tint and glow.
#include "cloud_picture.h"

#include <algorithm>
#include <cmath>

#include "tests/support/cloud_colours.h"

namespace {

// Classifies a screenshot's pixels with the cloud_colours tests and gathers them into counts, a
// mask and a median radius. Those measures go through ForEachScenePixel, which leaves out the
// top-right square so that the HUD is not taken for cloud. KindNear and ShowsTheSettingsDialog
// read single pixels without that filter.
constexpr int kHudSize = 170;

// In a picture 640 wide this covers columns 470 to 639 and rows 0 to 169.
bool InHudCorner(const Screenshot& shot, int x, int y) {
  return x >= shot.width - kHudSize && y < kHudSize;
}

template <typename Visit>
void ForEachScenePixel(const Screenshot& shot, Visit visit) {
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (!InHudCorner(shot, x, y)) visit(x, y, shot.At(x, y));
}

}  // namespace

bool IsLit(const std::uint8_t* pixel) { return cloud_colours::IsLit(pixel[0], pixel[1], pixel[2]); }

bool IsPositiveColour(const std::uint8_t* pixel) {
  return cloud_colours::IsPositive(pixel[0], pixel[1], pixel[2]);
}

bool IsNegativeColour(const std::uint8_t* pixel) {
  return cloud_colours::IsNegative(pixel[0], pixel[1], pixel[2]);
}

int CountPixels(const Screenshot& shot, bool (*kind)(const std::uint8_t*)) {
  int count = 0;
  ForEachScenePixel(shot, [&](int, int, const std::uint8_t* pixel) { count += kind(pixel); });
  return count;
}

std::vector<bool> LitMask(const Screenshot& shot) {
  // Row by row; pixels in the HUD's corner are not visited and stay false.
  std::vector<bool> mask(shot.width * shot.height, false);
  ForEachScenePixel(shot, [&](int x, int y, const std::uint8_t* pixel) {
    mask[y * shot.width + x] = IsLit(pixel);
  });
  return mask;
}

bool KindNear(const Screenshot& shot, double x, double y, bool (*kind)(const std::uint8_t*)) {
  // Floor, unlike a bare cast, takes -0.5 to -1 and not to 0.
  const int cx = static_cast<int>(std::floor(x));
  const int cy = static_cast<int>(std::floor(y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = cx + dx, py = cy + dy;
      // The bounds are tested first, so At is not called outside the picture.
      if (px >= 0 && py >= 0 && px < shot.width && py < shot.height && kind(shot.At(px, py)))
        return true;
    }
  return false;
}

double MedianLitRadius(const Screenshot& shot) {
  std::vector<double> radii;
  ForEachScenePixel(shot, [&](int x, int y, const std::uint8_t* pixel) {
    if (IsLit(pixel)) radii.push_back(std::hypot(x - shot.width / 2.0, y - shot.height / 2.0));
  });
  if (radii.empty()) return 0.0;
  // Only the middle element needs its sorted place. With four radii, index 2 gives the third
  // smallest.
  std::nth_element(radii.begin(), radii.begin() + radii.size() / 2, radii.end());
  return radii[radii.size() / 2];
}

bool ShowsTheSettingsDialog(const Screenshot& shot) {
  if (shot.width == 0) return false;
  const std::uint8_t* corner = shot.At(2, shot.height - 3);
  // The bounds are exclusive: green 29 to 35, blue 74 to 80.
  return corner[0] < 4 && corner[1] > 28 && corner[1] < 36 && corner[2] > 73 && corner[2] < 81;
}
