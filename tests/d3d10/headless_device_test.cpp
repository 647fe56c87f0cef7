// The headless device: Mesa's software renderer, its bound targets, and read-back of
// targets of any shape.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/d3d10/gl_interop.h"
#include "platform/d3d10/headless_device.h"
#include "platform/d3d10/live_objects.h"

namespace {

// Creates headless devices of several sizes and checks the renderer, the depth convention, the
// initial bindings and the read-back. Each device lives in a unique_ptr local to its test or loop
// round, so it is gone before the next is made.
TEST(HeadlessDeviceTest, RunsOnLlvmpipeWithDirect3DDepth) {
  auto headless = HeadlessDevice::Create(4, 4);
  ASSERT_NE(headless, nullptr);
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;
  EXPECT_TRUE(GlDepthIsZeroToOne(headless->Device()));
}

TEST(HeadlessDeviceTest, TargetsAreBoundWithAFullViewport) {
  auto headless = HeadlessDevice::Create(7, 3);
  ASSERT_NE(headless, nullptr);
  ID3D10RenderTargetView* target = nullptr;
  ID3D10DepthStencilView* depth = nullptr;
  // The getter adds a reference to each view it returns, hence the two releases below.
  headless->Device()->OMGetRenderTargets(1, &target, &depth);
  EXPECT_EQ(target, headless->RenderTargetView());
  EXPECT_EQ(depth, headless->DepthStencilView());
  SafeRelease(target);
  SafeRelease(depth);
  // Goes in as the room in the array, here one viewport.
  UINT count = 1;
  D3D10_VIEWPORT viewport{};
  headless->Device()->RSGetViewports(&count, &viewport);
  EXPECT_EQ(viewport.Width, 7u);
  EXPECT_EQ(viewport.Height, 3u);
  EXPECT_EQ(viewport.MaxDepth, 1.0f);
}

TEST(HeadlessDeviceTest, ReadPixelsGivesEveryRowTopFirst) {
  // An odd width makes rows of 20 bytes; the size check of 60 shows that they are packed without
  // padding.
  auto headless = HeadlessDevice::Create(5, 3);
  ASSERT_NE(headless, nullptr);
  // In bytes these are 0.2 * 255 = 51 (0x33), 102 (0x66) and 153 (0x99).
  const FLOAT grey[4] = {0.2f, 0.4f, 0.6f, 1.0f};
  headless->Device()->ClearRenderTargetView(headless->RenderTargetView(), grey);
  const std::vector<std::uint8_t> pixels = headless->ReadPixels();
  ASSERT_EQ(pixels.size(), 5u * 3u * 4u);
  for (UINT y = 0; y < 3; ++y) {
    for (UINT x = 0; x < 5; ++x) EXPECT_EQ(HeadlessDevice::PixelAt(pixels, 5, x, y), 0x336699FFu);
  }
}

TEST(HeadlessDeviceTest, DevicesCanFollowOneAnother) {
  for (int round = 0; round < 3; ++round) {
    auto headless = HeadlessDevice::Create(2, 2);
    ASSERT_NE(headless, nullptr) << round;
    EXPECT_EQ(headless->ReadPixels().size(), 16u);
  }
  // Counted outside the loop, after the last round's device has been destroyed.
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

}  // namespace
