// The headless-device fixture and its drawing helpers.
#include "device_fixture.h"

#include "platform/d3d10/live_objects.h"

// Gives each test a fresh headless device that is ready to draw coloured points, and checks
// afterwards that its objects are gone. SetUp creates the device, then the program and the layout,
// and clears the targets; TearDown lets go of them in reverse before it counts. In between,
// vertices go from AtPixel through a buffer in slot 0 to the render target, which the pixel
// helpers read back.
const D3D10_INPUT_ELEMENT_DESC kVertexElements[2] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0},
};

// Clip space runs from -1 to 1 with y up, hence the flipped sign for y. In a 16 x 16 viewport at
// the origin, pixel (5, 2) has its centre at (5.5, 2.5) and becomes (-0.3125, 0.6875). The pixel
// must not lie left of or above the viewport, since the subtraction is unsigned.
Vertex AtPixel(const D3D10_VIEWPORT& viewport, UINT x, UINT y, float z,
               const std::array<float, 4>& color) {
  const float centreX = static_cast<float>(x - viewport.TopLeftX) + 0.5f;
  const float centreY = static_cast<float>(y - viewport.TopLeftY) + 0.5f;
  return {{centreX / static_cast<float>(viewport.Width) * 2.0f - 1.0f,
           1.0f - centreY / static_cast<float>(viewport.Height) * 2.0f, z, 1.0f},
          color};
}

void DeviceTest::SetUp() {
  // Checked before anything is created, so that objects left from earlier are not blamed on this
  // test.
  ASSERT_EQ(LiveDeviceObjectCount(), 0u);
  headless_ = HeadlessDevice::Create(kWidth, kHeight);
  ASSERT_NE(headless_, nullptr);
  program_ = std::make_unique<TestProgram>(PositionColorVertexShader(), ColorFragmentShader());
  program_->use();
  const std::vector<unsigned char> signature = PositionColorSignature();
  ASSERT_EQ(device()->CreateInputLayout(kVertexElements, 2, signature.data(), signature.size(),
                                        &layout_),
            S_OK);
  device()->IASetInputLayout(layout_);
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  ClearTargets();
}

void DeviceTest::TearDown() {
  SafeRelease(layout_);
  program_.reset();
  headless_.reset();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u) << "a device object was never released";
}

ID3D10Buffer* DeviceTest::CreateVertexBuffer(const std::vector<Vertex>& vertices,
                                             D3D10_USAGE usage) {
  const D3D10_BUFFER_DESC desc{static_cast<UINT>(vertices.size() * sizeof(Vertex)), usage,
                               D3D10_BIND_VERTEX_BUFFER,
                               usage == D3D10_USAGE_DYNAMIC ? D3D10_CPU_ACCESS_WRITE : 0u, 0};
  const D3D10_SUBRESOURCE_DATA data{vertices.data(), 0, 0};
  ID3D10Buffer* buffer = nullptr;
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(device()->CreateBuffer(&desc, &data, &buffer), S_OK);
  return buffer;
}

void DeviceTest::BindVertices(const std::vector<Vertex>& vertices) {
  ID3D10Buffer* buffer = CreateVertexBuffer(vertices);
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  // Drops only this function's reference; the binding keeps the buffer alive for the draws that
  // follow.
  buffer->Release();
}

void DeviceTest::DrawVertices(const std::vector<Vertex>& vertices) {
  BindVertices(vertices);
  device()->Draw(static_cast<UINT>(vertices.size()), 0);
}

void DeviceTest::ClearTargets(const std::array<float, 4>& color) {
  device()->ClearRenderTargetView(headless_->RenderTargetView(), color.data());
  device()->ClearDepthStencilView(headless_->DepthStencilView(), D3D10_CLEAR_DEPTH, 1.0f, 0);
}

std::uint32_t DeviceTest::PixelAt(UINT x, UINT y) {
  return HeadlessDevice::PixelAt(headless_->ReadPixels(), kWidth, x, y);
}

std::size_t DeviceTest::CountPixelsOtherThan(std::uint32_t background) {
  return headless_->CountPixelsOtherThan(background);
}
