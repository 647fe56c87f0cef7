// Points land where the Direct3D conventions put them, in their colours.
#include "device_fixture.h"

namespace {

using PointTest = DeviceTest;

// Draws points at known clip positions and checks which pixels they light and in what colour. Some
// positions are written out by hand, which tests the conventions independently of AtPixel; the
// rest go through AtPixel with the viewport in force. Counting the pixels that are not black
// catches points that spread, repeat or go missing.
TEST_F(PointTest, TopLeftClipCornerIsPixelZeroZero) {
  // Clip space (-1, +1) is the top-left corner: the pixel just inside it is (0, 0).
  DrawVertices({{{-1.0f + 1.0f / kWidth, 1.0f - 1.0f / kHeight, 0.5f, 1.0f}, kRed}});
  EXPECT_EQ(PixelAt(0, 0), kOpaqueRed);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
}

// The opposite corner: x = 0.9375 and y = -0.9375 are the centre of pixel (15, 15).
TEST_F(PointTest, PositiveYIsUpAndPositiveXIsRight) {
  DrawVertices({{{1.0f - 1.0f / kWidth, -1.0f + 1.0f / kHeight, 0.5f, 1.0f}, kGreen}});
  EXPECT_EQ(PixelAt(kWidth - 1, kHeight - 1), kOpaqueGreen);
}

struct ViewportCase {
  D3D10_VIEWPORT viewport;
  UINT x;
  UINT y;
};

// These cases have no name field, so failures are identified by this text.
void PrintTo(const ViewportCase& c, std::ostream* out) { 
  *out << "viewport (" << c.viewport.TopLeftX << ", " << c.viewport.TopLeftY << ") "
       << c.viewport.Width << " x " << c.viewport.Height << ", pixel (" << c.x << ", " << c.y
       << ")";
 }

class PointViewportTest : public DeviceTest, public ::testing::WithParamInterface<ViewportCase> {};

// The same viewport places the point and is set on the device, so the two transforms must cancel
// out. For {8, 0, 8, 8} and pixel (9, 1), x becomes -0.625 and maps back to 8 + 1.5 = 9.5, the
// pixel's centre.
TEST_P(PointViewportTest, PointLandsAtItsPixelInsideTheViewport) {
  const ViewportCase& c = GetParam();
  device()->RSSetViewports(1, &c.viewport);
  DrawVertices({AtPixel(c.viewport, c.x, c.y, 0.5f, kBlue)});
  EXPECT_EQ(PixelAt(c.x, c.y), kOpaqueBlue);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
}

// Were the offset counted from the bottom, as GL does, the point meant for (2, 14) would land at
// (2, 6). The last case uses the edge of its viewport: column 13 is the last of ten from 4, and
// row 2 is the first.
INSTANTIATE_TEST_SUITE_P(
    Viewports, PointViewportTest,
    ::testing::Values(ViewportCase{{0, 0, 16, 16, 0.0f, 1.0f}, 3, 5},
                      ViewportCase{{0, 0, 16, 16, 0.0f, 1.0f}, 15, 0},
                      // Offsets count from the top-left of the target.
                      ViewportCase{{8, 0, 8, 8, 0.0f, 1.0f}, 9, 1},
                      ViewportCase{{0, 8, 8, 8, 0.0f, 1.0f}, 2, 14},
                      ViewportCase{{4, 2, 10, 12, 0.0f, 1.0f}, 13, 2}));

TEST_F(PointTest, ViewportOffsetMovesTheWholePicture) {
  // The same clip position lands 8 pixels further right and 4 further down.
  const Vertex centreOfViewport{{1.0f / 8.0f, -1.0f / 8.0f, 0.5f, 1.0f}, kRed};
  // In 8 x 8 the position maps to (4.5, 4.5), and the offset (8, 4) moves it to (12.5, 8.5), which
  // is pixel (12, 8).
  const D3D10_VIEWPORT shifted{8, 4, 8, 8, 0.0f, 1.0f};
  device()->RSSetViewports(1, &shifted);
  DrawVertices({centreOfViewport});
  EXPECT_EQ(PixelAt(12, 8), kOpaqueRed);
}

TEST_F(PointTest, WithoutViewportsTheWholeTargetIsTheViewport) {
  // Removes the viewport that was set. The point is placed for the full 16 x 16, so it lands only
  // if that is what the device falls back to.
  device()->RSSetViewports(0, nullptr);
  DrawVertices({AtPixel(kFullViewport, 11, 6, 0.5f, kGreen)});
  EXPECT_EQ(PixelAt(11, 6), kOpaqueGreen);
}

TEST_F(PointTest, PointListOfNPointsDrawsNPixels) {
  std::vector<Vertex> points;
  // Three to a row, at distinct columns (7 steps through all 16 columns).
  for (UINT i = 0; i < 37; ++i) {
    // Row 0 gets columns 0, 7 and 14. Neighbours in a row differ by 7 or 14, never a multiple of
    // 16, so no two points share a pixel. The last row used is 36 / 3 = 12, inside the target.
    points.push_back(AtPixel(kFullViewport, (i * 7) % 16, i / 3, 0.5f, kRed));
  }
  DrawVertices(points);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 37u);
}

TEST_F(PointTest, EachPointKeepsItsVertexColour) {
  // The alpha of 0.8 is stored as 204 (0xCC), since nothing blends it with the background.
  const std::array<float, 4> grey{0.2f, 0.4f, 0.6f, 0.8f};
  DrawVertices({AtPixel(kFullViewport, 1, 1, 0.5f, kRed), AtPixel(kFullViewport, 2, 1, 0.5f, kBlue),
                AtPixel(kFullViewport, 3, 1, 0.5f, grey)});
  EXPECT_EQ(PixelAt(1, 1), kOpaqueRed);
  EXPECT_EQ(PixelAt(2, 1), kOpaqueBlue);
  EXPECT_EQ(PixelAt(3, 1), 0x336699CCu);
}

TEST_F(PointTest, StartVertexSkipsTheFirstVertices) {
  ID3D10Buffer* buffer = CreateVertexBuffer({AtPixel(kFullViewport, 0, 0, 0.5f, kRed),
                                             AtPixel(kFullViewport, 1, 0, 0.5f, kGreen),
                                             AtPixel(kFullViewport, 2, 0, 0.5f, kBlue)});
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  // Two vertices starting at index 1, so the red one at index 0 is skipped and its pixel stays
  // black.
  device()->Draw(2, 1);
  EXPECT_EQ(PixelAt(0, 0), kOpaqueBlack);
  EXPECT_EQ(PixelAt(1, 0), kOpaqueGreen);
  EXPECT_EQ(PixelAt(2, 0), kOpaqueBlue);
  buffer->Release();
}

}  // namespace
