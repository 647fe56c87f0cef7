// The slice shows the nodes where they are: 2p_z's plane z = 0 as a black line across its
// x = 0 slice, 2s's sphere r = 2 as a black circle on z = 0, and the signs' colours
// either side.
#include <gtest/gtest.h>

#include <cmath>

#include "built_surfaces.h"
#include "tools/orbital-render/surface/slice_image.h"

namespace {

constexpr unsigned kSide = 200;

SliceImage SliceOf(const char* state, const char* planeText, double halfWidth) {
  std::string error;
  const std::optional<SlicePlane> plane = ParseSlicePlane(planeText, &error);
  EXPECT_TRUE(plane) << error;
  return DrawSlice(StateAmplitude(StateNamed(state)), *plane, halfWidth, kSide);
}

// The pixel holding the plane's point (u, v) about the picture's centre.
const std::uint8_t* PixelAt(const SliceImage& image, double u, double v) {
  const double pixel = 2 * image.halfWidth / image.side;
  const int column = int(std::floor((u + image.halfWidth) / pixel));
  const int row = int(std::floor((image.halfWidth - v) / pixel));
  return &image.rgba[4 * (std::size_t(row) * image.side + column)];
}

bool IsBlack(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
bool IsPurple(const std::uint8_t* p) { return p[0] > 100 && p[1] == 0 && p[2] > 100; }
bool IsCyan(const std::uint8_t* p) { return p[0] == 0 && p[1] > 100 && p[2] > 100; }

TEST(SliceImage, The2pzNodalPlaneIsABlackLineAcrossTheXSlice) {
  const SliceImage image = SliceOf("2p_z", "x=0", 10);
  const double pixel = 20.0 / kSide;
  for (double y = -6; y <= 6; y += 0.25) {
    // One of the two rows either side of z = 0 is drawn black.
    EXPECT_TRUE(IsBlack(PixelAt(image, y, 0.5 * pixel)) || IsBlack(PixelAt(image, y, -0.5 * pixel))) << "y " << y;
    EXPECT_TRUE(IsPurple(PixelAt(image, y, 1.5))) << "y " << y;
    EXPECT_TRUE(IsCyan(PixelAt(image, y, -1.5))) << "y " << y;
  }
}

TEST(SliceImage, The2sRadialNodeIsABlackCircleOfRadiusTwo) {
  const SliceImage image = SliceOf("2s", "z=0", 10);
  const double pixel = 20.0 / kSide;
  for (int step = 0; step < 64; ++step) {
    const double angle = step * 2 * M_PI / 64, c = std::cos(angle), s = std::sin(angle);
    bool black = false;
    for (double r = 2 - 1.5 * pixel; r <= 2 + 1.5 * pixel; r += 0.25 * pixel) black |= IsBlack(PixelAt(image, r * c, r * s));
    EXPECT_TRUE(black) << "angle " << angle;
    EXPECT_TRUE(IsPurple(PixelAt(image, 1.0 * c, 1.0 * s))) << "angle " << angle;
    EXPECT_TRUE(IsCyan(PixelAt(image, 4.0 * c, 4.0 * s))) << "angle " << angle;
  }
}

// Brightness follows |psi|^2 on the key's scale: the peak at full colour, a decade below it
// a quarter darker, and nothing below the scale's last decade.
TEST(SliceImage, BrightnessFallsAQuarterADecade) {
  EXPECT_DOUBLE_EQ(SliceBrightness(1e-2, 1e-2), 1.0);
  EXPECT_NEAR(SliceBrightness(1e-3, 1e-2), 0.75, 1e-12);
  EXPECT_NEAR(SliceBrightness(1e-5, 1e-2), 0.25, 1e-12);
  EXPECT_EQ(SliceBrightness(1e-7, 1e-2), 0.0);
  EXPECT_EQ(SliceBrightness(0, 1e-2), 0.0);
  const SliceImage image = SliceOf("1s", "z=0", 5);
  EXPECT_NEAR(image.peakDensity, 1 / M_PI, 0.1 / M_PI);  // |psi(0)|^2 = 1/pi, half a pixel off
}

// [2,1,1] on z = 0: the colour is Re psi's sign, 2p_x's (purple for x > 0, the nodal line
// x = 0 black), the brightness |psi|^2, the same at every azimuth (where 2p_x's alone would
// fall to half at 45 degrees).
TEST(SliceImage, AComplexStateShowsItsRealPartsSignAtItsDensitysBrightness) {
  const SliceImage image = SliceOf("[2,1,1]", "z=0", 10);
  const double pixel = 20.0 / kSide;
  for (double y = -6; y <= 6; y += 0.25)
    EXPECT_TRUE(IsBlack(PixelAt(image, 0.5 * pixel, y)) || IsBlack(PixelAt(image, -0.5 * pixel, y))) << "y " << y;
  const std::uint8_t* alongX = PixelAt(image, 3, 0);
  for (int step = 1; step < 16; ++step) {
    const double angle = step * 2 * M_PI / 16;
    if (step == 4 || step == 12) continue;  // on the nodal line
    const std::uint8_t* p = PixelAt(image, 3 * std::cos(angle), 3 * std::sin(angle));
    EXPECT_TRUE(std::cos(angle) > 0 ? IsPurple(p) : IsCyan(p)) << "angle " << angle;
    EXPECT_NEAR(std::max(p[0], p[1]), alongX[0], 4) << "angle " << angle;
  }
}

}  // namespace
