// The drawn icon: a red upper lobe, a blue lower lobe, a white nucleus, clear corners.
#include <gtest/gtest.h>

#include "platform/framework/window_icon.h"

namespace {

// Draws the icon at each size in kIconSizes and samples four pixels for colour and orientation.
// Rows run from the top, so an upside-down drawing would swap the red and blue lobes and fail.
struct Argb {
  unsigned alpha, red, green, blue;
};

// Alpha sits in the top byte: 0xFF203040 splits into alpha 255, red 32, green 48, blue 64.
Argb At(const std::vector<std::uint32_t>& pixels, int size, int x, int y) {
  const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * size + x];
  return {pixel >> 24, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
}

TEST(WindowIconTest, EverySizeShowsTheOrbitalTheRightWayUp) {
  for (const int size : kIconSizes) {
    const std::vector<std::uint32_t> pixels = DrawOrbitalIcon(size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
    // Size 32 would sample (16, 8), (16, 24) and (16, 16).
    const Argb upper = At(pixels, size, size / 2, size / 4);
    const Argb lower = At(pixels, size, size / 2, size * 3 / 4);
    const Argb centre = At(pixels, size, size / 2, size / 2);
    const Argb corner = At(pixels, size, 0, 0);
    EXPECT_GT(upper.alpha, 128u) << size;
    EXPECT_GT(upper.red, upper.blue) << size;
    EXPECT_GT(lower.alpha, 128u) << size;
    EXPECT_GT(lower.blue, lower.red) << size;
    EXPECT_GT(centre.green, 200u) << size;  // white nucleus
    EXPECT_EQ(corner.alpha, 0u) << size;
  }
}

}  // namespace
