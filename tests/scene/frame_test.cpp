// A rendered frame read back: each point of a small point file lands at the pixel that the
// camera's start view and the spin predict, in its sign's colour, and nothing else is lit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/cloud_colours.h"

namespace {

enum class Sign { Positive, Negative, Zero };

struct KnownPoint {
  D3DXVECTOR3 position;
  Sign sign;
};

// The points of fixtures/known_points.dat; the last, of sign 0, repeats to fill 10000.
const KnownPoint kKnownPoints[] = {
    {{1.0f, 0.5f, 0.0f}, Sign::Positive},   {{-1.5f, -0.5f, 0.5f}, Sign::Negative},
    {{-1.2f, 0.8f, 0.6f}, Sign::Positive},  {{-0.7f, 0.9f, 1.3f}, Sign::Negative},
    {{2.0f, -1.0f, -0.5f}, Sign::Negative}, {{-2.0f, 1.5f, 0.2f}, Sign::Positive},
    {{0.4f, -1.8f, 0.0f}, Sign::Zero},
};
constexpr double kFrameTime = 0.75;  // an eighth of a turn

struct Pixel {
  UINT x;
  UINT y;
};

struct Rgb {
  int r, g, b;
};

class FrameTest : public SceneFixture {
 protected:
  // world (the spin at kFrameTime) x the camera's start view x the scene's projection.
  static D3DXMATRIX ExpectedTransform() {
    D3DXMATRIX world, view, projection;
    D3DXMatrixRotationY(&world, static_cast<float>(kFrameTime * std::numbers::pi / 3.0));
    const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &target, &up);
    D3DXMatrixPerspectiveFovLH(&projection, std::numbers::pi_v<float> / 4,
                               static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
    return world * view * projection;
  }

  // The viewport maps x from -1..1 to 0..width and y from 1..-1 to 0..height; a point
  // lights the pixel it falls in. The point must not lie near a pixel's edge, where
  // rounding could pick either neighbour.
  static Pixel ExpectedPixel(const D3DXVECTOR3& position) {
    const D3DXMATRIX transform = ExpectedTransform();
    D3DXVECTOR3 ndc;
    D3DXVec3TransformCoord(&ndc, &position, &transform);
    const float x = (ndc.x + 1.0f) * 0.5f * kWidth;
    const float y = (1.0f - ndc.y) * 0.5f * kHeight;
    const auto clearOfEdges = [](float v) {
      const float fraction = v - std::floor(v);
      return fraction > 0.1f && fraction < 0.9f;
    };
    EXPECT_TRUE(clearOfEdges(x) && clearOfEdges(y)) << "ambiguous pixel " << x << ", " << y;
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
    return {static_cast<UINT>(x), static_cast<UINT>(y)};
  }

  Rgb ColourAt(const std::vector<std::uint8_t>& pixels, Pixel p) const {
    const std::uint32_t rgba = HeadlessDevice::PixelAt(pixels, kWidth, p.x, p.y);
    return {int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
  }
};

bool IsLit(const Rgb& c) { return cloud_colours::IsLit(c.r, c.g, c.b); }

// Positive points are purple, negative ones cyan, under any tint: red and green never mix.
void ExpectSignColour(const Rgb& c, Sign sign) {
  switch (sign) {
    case Sign::Positive:
      EXPECT_GT(c.r - c.g, 80);
      EXPECT_GT(c.b - c.g, 80);
      break;
    case Sign::Negative:
      EXPECT_GT(c.g - c.r, 80);
      EXPECT_GT(c.b - c.r, 80);
      break;
    case Sign::Zero:
      EXPECT_FALSE(IsLit(c));
      break;
  }
}

TEST_F(FrameTest, EachPointLandsWhereTheStartViewAndTheSpinPutItInItsSignsColour) {
  SetDataFilePath(FixturePath("known_points.dat"));
  ASSERT_EQ(CreateScene(), S_OK);
  ResizeToDevice();
  DrawFrameAt(kFrameTime);
  const std::vector<std::uint8_t> pixels = headless->ReadPixels();
  ASSERT_EQ(pixels.size(), std::size_t{kWidth} * kHeight * 4);

  std::size_t visiblePoints = 0;
  for (const KnownPoint& point : kKnownPoints) {
    const Pixel p = ExpectedPixel(point.position);
    const Rgb colour = ColourAt(pixels, p);
    SCOPED_TRACE(testing::Message() << "point (" << point.position.x << ", " << point.position.y
                                    << ", " << point.position.z << ") at pixel " << p.x << ", "
                                    << p.y << ": rgb " << colour.r << " " << colour.g << " "
                                    << colour.b);
    ExpectSignColour(colour, point.sign);
    if (point.sign != Sign::Zero) ++visiblePoints;
  }

  std::size_t litPixels = 0;
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x) litPixels += IsLit(ColourAt(pixels, {x, y}));
  EXPECT_EQ(litPixels, visiblePoints);
}

TEST_F(FrameTest, ATwoPassTechniqueDrawsThePointsInBothPasses) {
  // The first pass writes red, the second adds green: a point drawn by both is yellow.
  RunWithEffect("two_pass.fx");
  SetDataFilePath(FixturePath("known_points.dat"));
  ASSERT_EQ(CreateScene(), S_OK);
  ResizeToDevice();
  DrawFrameAt(kFrameTime);
  const Rgb colour = ColourAt(headless->ReadPixels(), ExpectedPixel(kKnownPoints[0].position));
  EXPECT_EQ(colour.r, 255);
  EXPECT_EQ(colour.g, 255);
  EXPECT_EQ(colour.b, 0);
}

}  // namespace
