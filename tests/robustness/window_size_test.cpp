// A back buffer with a collapsed side, as the swap-chain-resized callback may see it: the
// picture keeps the projection of the last real size, and a later size applies again.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/robustness/viewer_fixture.h"

namespace {

// Hands the shell's resize callback made-up back-buffer sizes and compares the camera's projection
// with one computed here. Each case starts the viewer, applies a real size, then a collapsed one,
// and draws a frame before applying a real size again. The fixture shuts the viewer down
// afterwards.
struct CollapsedSize {
  UINT width;
  UINT height;
};

void PrintTo(const CollapsedSize& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

class CollapsedWindow : public ViewerTest, public testing::WithParamInterface<CollapsedSize> {};

D3DXMATRIX ProjectionForAspect(float aspect) {
  D3DXMATRIX projection;
  // The angle is a quarter of pi, 45 degrees. The matrices are compared exactly, so these
  // arguments must match the scene's own.
  D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, aspect, 0.1f, 100.0f);
  return projection;
}

HRESULT ResizeTo(UINT width, UINT height) {
  // Only the copied description changes; the swap chain keeps its real size, so frames can still
  // be drawn after a collapsed one.
  DXGI_SURFACE_DESC desc = *DXUTGetD3D10BackBufferSurfaceDesc();
  desc.Width = width;
  desc.Height = height;
  return ResizeDeviceObjects(DXUTGetD3D10Device(), DXUTGetDXGISwapChain(), &desc, nullptr);
}

TEST_P(CollapsedWindow, KeepsTheLastAspectAndDrawsOn) {
  ASSERT_EQ(StartViewer(), S_OK);
  MakeViewerFrame(0.0);
  ASSERT_EQ(ResizeTo(800, 600), S_OK);
  ASSERT_EQ(Scene()->camera.ProjectionMatrix(), ProjectionForAspect(800.0f / 600.0f));

  ASSERT_EQ(ResizeTo(GetParam().width, GetParam().height), S_OK);
  const D3DXMATRIX& projection = Scene()->camera.ProjectionMatrix();
  EXPECT_EQ(projection, ProjectionForAspect(800.0f / 600.0f));
  // Names the element that is infinite or NaN, as an aspect of 640 / 0 or 0 / 0 could make it.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_TRUE(std::isfinite(projection(row, column))) << row << ", " << column;
  MakeViewerFrame(0.5);

  ASSERT_EQ(ResizeTo(640, 480), S_OK);
  EXPECT_EQ(Scene()->camera.ProjectionMatrix(), ProjectionForAspect(640.0f / 480.0f));
}

INSTANTIATE_TEST_SUITE_P(Sides, CollapsedWindow,
                         testing::Values(CollapsedSize{640, 0}, CollapsedSize{0, 480},
                                         CollapsedSize{0, 0}),
                         [](const testing::TestParamInfo<CollapsedSize>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
