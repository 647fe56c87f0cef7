// Bindings stay in force across frames until changed, whatever other GL calls happen
// between draws.
#include "device_fixture.h"

namespace {

using PersistenceTest = DeviceTest;

// Binds once and draws repeatedly, disturbs GL between binding and drawing, and finally clears all
// state, checking each time which bindings the next draw or getter sees. The device has to reapply
// its own state for a draw to be right after foreign GL calls. Each frame clears first, so the
// pixels counted come from that frame alone.
TEST_F(PersistenceTest, TheSameBindingsDrawFrameAfterFrame) {
  ID3D10Buffer* buffer = CreateVertexBuffer({AtPixel(kFullViewport, 6, 2, 0.5f, kGreen),
                                             AtPixel(kFullViewport, 7, 3, 0.4f, kRed)});
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  buffer->Release();  // the pipeline keeps it
  for (int frame = 0; frame < 3; ++frame) {
    ClearTargets();
    device()->Draw(2, 0);
    EXPECT_EQ(PixelAt(6, 2), kOpaqueGreen) << frame;
    EXPECT_EQ(PixelAt(7, 3), kOpaqueRed) << frame;
    EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 2u) << frame;
  }
}

TEST_F(PersistenceTest, GlStateChangedOutsideTheDeviceDoesNotLeakIntoItsDraws) {
  // Both points share a pixel, with the nearer green drawn first, so the result depends on the
  // depth test.
  ID3D10Buffer* buffer = CreateVertexBuffer({AtPixel(kFullViewport, 6, 2, 0.5f, kGreen),
                                             AtPixel(kFullViewport, 6, 2, 0.6f, kRed)});
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  buffer->Release();
  // What a sprite or text pass drawing with GL of its own might leave behind.
  GLuint otherVertexArray = 0;
  glGenVertexArrays(1, &otherVertexArray);
  glBindVertexArray(otherVertexArray);
  // Left in force on its own, this would let the red point, drawn second, replace the green.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // A viewport this small would squeeze the point into a 2 x 2 corner, away from (6, 2).
  glViewport(0, 0, 2, 2);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);

  // GL clears obey the colour mask and the bound framebuffer, so this call is under test as much
  // as the draw.
  ClearTargets();
  device()->Draw(2, 0);
  EXPECT_EQ(PixelAt(6, 2), kOpaqueGreen);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
  glDeleteVertexArrays(1, &otherVertexArray);
}

TEST_F(PersistenceTest, ClearStateUnbindsEverything) {
  DrawVertices({AtPixel(kFullViewport, 6, 2, 0.5f, kGreen)});
  device()->ClearState();
  // Starts non-null so that the null check proves the getter wrote to it. It is a plain copy of
  // the fixture's pointer, so overwriting it loses no reference.
  ID3D10InputLayout* layout = layout_;
  device()->IAGetInputLayout(&layout);
  EXPECT_EQ(layout, nullptr);
  ID3D10RenderTargetView* target = nullptr;
  device()->OMGetRenderTargets(1, &target, nullptr);
  EXPECT_EQ(target, nullptr);
  // Starts as the topology the fixture had bound, so the getter has to change it for the check to
  // pass.
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_POINTLIST;
  device()->IAGetPrimitiveTopology(&topology);
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED);
}

}  // namespace
