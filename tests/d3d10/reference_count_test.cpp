// COM reference counting: one reference at creation, freed at the last Release, devices
// kept alive by their objects, bound objects kept until unbound, and the leak count.
#include "device_fixture.h"
#include "platform/d3d10/gl_device_factory.h"
#include "platform/d3d10/live_objects.h"

namespace {

using ReferenceCountTest = DeviceTest;

// Each test reads LiveDeviceObjectCount first and compares later counts with that baseline, so the
// fixture's own objects do not matter. The tests then create, bind and release objects, checking
// both the number Release returns and the number of objects still alive. The two can differ,
// because a pipeline binding keeps an object alive without showing in its reference count. Every
// test has to end back at its baseline.
D3D10_BUFFER_DESC SmallVertexBuffer() {
  return {64, D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER, 0, 0};
}

TEST_F(ReferenceCountTest, ObjectsStartWithOneReferenceAndGoAtTheLastRelease) {
  const std::size_t before = LiveDeviceObjectCount();
  const D3D10_BUFFER_DESC desc = SmallVertexBuffer();
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(device()->CreateBuffer(&desc, nullptr, &buffer), S_OK);
  EXPECT_EQ(LiveDeviceObjectCount(), before + 1);
  EXPECT_EQ(buffer->AddRef(), 2u);
  EXPECT_EQ(buffer->Release(), 1u);
  EXPECT_EQ(LiveDeviceObjectCount(), before + 1);
  EXPECT_EQ(buffer->Release(), 0u);
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(ReferenceCountTest, TheLiveCountFindsAnObjectThatIsNeverReleased) {
  const std::size_t before = LiveDeviceObjectCount();
  const D3D10_BLEND_DESC desc{FALSE, {}, D3D10_BLEND_ONE, D3D10_BLEND_ZERO, D3D10_BLEND_OP_ADD,
                              D3D10_BLEND_ONE, D3D10_BLEND_ZERO, D3D10_BLEND_OP_ADD,
                              {15, 15, 15, 15, 15, 15, 15, 15}};
  ID3D10BlendState* released = nullptr;
  ID3D10BlendState* forgotten = nullptr;
  ASSERT_EQ(device()->CreateBlendState(&desc, &released), S_OK);
  ASSERT_EQ(device()->CreateBlendState(&desc, &forgotten), S_OK);
  released->Release();
  EXPECT_EQ(LiveDeviceObjectCount(), before + 1);
  forgotten->Release();  // so that the fixture's own leak check passes
}

TEST_F(ReferenceCountTest, AnObjectKeepsItsDeviceAlive) {
  const std::size_t before = LiveDeviceObjectCount();
  ID3D10Device* second = nullptr;
  ASSERT_EQ(CreateDeviceOnCurrentGlContext(&second), S_OK);
  const D3D10_BUFFER_DESC desc = SmallVertexBuffer();
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(second->CreateBuffer(&desc, nullptr, &buffer), S_OK);
  // The creator's reference and the buffer's make 2, so dropping the creator's leaves 1. From here
  // on, `second` is valid only because the buffer holds it.
  EXPECT_EQ(second->Release(), 1u);  // the buffer's reference
  // The device counts as a live object too: device plus buffer is 2.
  EXPECT_EQ(LiveDeviceObjectCount(), before + 2);
  ID3D10Device* owner = nullptr;
  buffer->GetDevice(&owner);
  EXPECT_EQ(owner, second);
  // GetDevice added a reference of its own. Without this Release the device would outlive the
  // buffer and the final count would be one too high.
  owner->Release();
  buffer->Release();
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(ReferenceCountTest, ABoundObjectOutlivesItsLastReleaseUntilUnbound) {
  const std::size_t before = LiveDeviceObjectCount();
  const D3D10_BUFFER_DESC desc = SmallVertexBuffer();
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(device()->CreateBuffer(&desc, nullptr, &buffer), S_OK);
  const UINT stride = 32;
  const UINT offset = 0;
  device()->IASetVertexBuffers(2, 1, &buffer, &stride, &offset);
  // The count reaches 0 while slot 2 still holds the buffer, so the object stays alive and the
  // pointer may still be compared below.
  EXPECT_EQ(buffer->Release(), 0u);
  EXPECT_EQ(LiveDeviceObjectCount(), before + 1);

  ID3D10Buffer* got = nullptr;
  UINT gotStride = 0;
  device()->IAGetVertexBuffers(2, 1, &got, &gotStride, nullptr);
  ASSERT_EQ(got, buffer);
  EXPECT_EQ(gotStride, 32u);
  // The getter raised the count from 0 to 1, and this takes it back to 0. The binding still keeps
  // the buffer alive.
  EXPECT_EQ(got->Release(), 0u);

  ID3D10Buffer* none = nullptr;
  // Unbinding takes an array holding a null pointer. Replacing the binding drops the last hold and
  // frees the buffer.
  device()->IASetVertexBuffers(2, 1, &none, &stride, &offset);
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(ReferenceCountTest, ReleasingTheDeviceFreesWhatOnlyItsPipelineHeld) {
  const std::size_t before = LiveDeviceObjectCount();
  ID3D10Device* second = nullptr;
  ASSERT_EQ(CreateDeviceOnCurrentGlContext(&second), S_OK);
  ID3D10RasterizerState* state = nullptr;
  const D3D10_RASTERIZER_DESC desc{D3D10_FILL_SOLID, D3D10_CULL_NONE, FALSE, 0, 0.0f, 0.0f,
                                   TRUE, FALSE, FALSE, FALSE};
  ASSERT_EQ(second->CreateRasterizerState(&desc, &state), S_OK);
  second->RSSetState(state);
  state->Release();
  EXPECT_EQ(LiveDeviceObjectCount(), before + 2);
  // The result is 0 although the state is still bound, so a bound object without outside
  // references does not count towards its device. If it did, device and state would keep each
  // other alive.
  EXPECT_EQ(second->Release(), 0u);
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(ReferenceCountTest, AViewHoldsItsTexture) {
  const std::size_t before = LiveDeviceObjectCount();
  const D3D10_TEXTURE2D_DESC desc{4, 4, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0},
                                  D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE, 0, 0};
  ID3D10Texture2D* texture = nullptr;
  ASSERT_EQ(device()->CreateTexture2D(&desc, nullptr, &texture), S_OK);
  ID3D10ShaderResourceView* view = nullptr;
  ASSERT_EQ(device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
  EXPECT_EQ(texture->Release(), 1u);  // the view's reference is left
  EXPECT_EQ(LiveDeviceObjectCount(), before + 2);
  ID3D10Resource* resource = nullptr;
  view->GetResource(&resource);
  EXPECT_EQ(resource, texture);
  EXPECT_EQ(resource->Release(), 1u);
  // The view goes first and drops its hold on the texture, so one Release removes both objects.
  view->Release();
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

}  // namespace
