// The back-buffer views clear and draw into framebuffer 0, which a pbuffer stands in for
// here as the framework's window would.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d10/egl_offscreen_context.h"
#include "platform/d3d10/gl_device_factory.h"
#include "platform/d3d10/live_objects.h"
#include "test_program.h"

namespace {

// Clears and draws through the back-buffer views, then reads the result back by two routes:
// straight from GL, and through the view's texture and a staging copy. The fixture builds in a
// fixed order: a GL context, a device on it, views of the given size, then the shader program.
// Teardown lets the context go last. The size is 8 x 6 rather than square, so that a swapped width
// and height or a wrong row flip shows up in the checks.
constexpr UINT kWidth = 8;
constexpr UINT kHeight = 6;

// 32 bytes with the colour at byte 16, which the input elements and the stride in the drawing test
// rely on.
struct Vertex {
  float position[4];
  float color[4];
};

class BackBufferTest : public ::testing::Test {
 protected:
  // Each step needs the one before it, so a failed ASSERT leaves at once. googletest then skips
  // the test body but still runs TearDown, which may find later members null.
  void SetUp() override {
    context_ = EglOffscreenContext::Create(kWidth, kHeight);
    ASSERT_NE(context_, nullptr);
    ASSERT_EQ(CreateDeviceOnCurrentGlContext(&device_), S_OK);
    ASSERT_EQ(CreateBackBufferViews(device_, kWidth, kHeight, &renderTarget_, &depthStencil_),
              S_OK);
    program_ = std::make_unique<TestProgram>(PositionColorVertexShader(), ColorFragmentShader());
  }

  // Everything made on the context goes before the context itself. The count is taken once the
  // device is released, so a buffer, layout or texture that a test forgot to release fails here.
  void TearDown() override {
    program_.reset();
    SafeRelease(depthStencil_);
    SafeRelease(renderTarget_);
    SafeRelease(device_);
    EXPECT_EQ(LiveDeviceObjectCount(), 0u);
    context_.reset();
  }

  // Framebuffer 0's pixel (x, y) from the top-left as 0xRRGGBBAA, read with GL directly.
  static std::uint32_t WindowPixel(UINT x, UINT y) {
    // Rebinds GL's read framebuffer without telling the device. The CopiedPixel calls that follow
    // in the test therefore also run with this binding left behind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::uint8_t rgba[4] = {};
    // GL counts rows from the bottom, so the row is flipped: y = 1 of 6 reads GL row 4.
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(kHeight - 1 - y), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    // Widening to 32 bits before the shift keeps a red of 0xFF out of an int's sign bit. Opaque
    // red packs to 0xFF0000FF.
    return std::uint32_t{rgba[0]} << 24 | std::uint32_t{rgba[1]} << 16 |
           std::uint32_t{rgba[2]} << 8 | rgba[3];
  }

  // The back buffer read through its texture and a staging copy, as a screenshot would be.
  std::uint32_t CopiedPixel(UINT x, UINT y) {
    // GetResource hands out a reference of its own, which the Release at the end gives back.
    ID3D10Resource* backBuffer = nullptr;
    renderTarget_->GetResource(&backBuffer);
    // The render target cannot be mapped by the CPU, so its pixels go through a staging texture.
    // CopyResource needs both textures to have the same size and compatible formats.
    const D3D10_TEXTURE2D_DESC desc{kWidth, kHeight, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0},
                                    D3D10_USAGE_STAGING, 0, D3D10_CPU_ACCESS_READ, 0};
    ID3D10Texture2D* staging = nullptr;
    EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, &staging), S_OK);
    device_->CopyResource(staging, backBuffer);
    D3D10_MAPPED_TEXTURE2D mapped{};
    EXPECT_EQ(staging->Map(0, D3D10_MAP_READ, 0, &mapped), S_OK);
    std::uint8_t rgba[4] = {};
    // Rows may be padded, so the offset uses RowPitch and not 8 * 4. Pixel (2, 4) starts at 4 *
    // RowPitch + 8. Direct3D rows start at the top, so there is no flip here.
    std::memcpy(rgba, static_cast<std::uint8_t*>(mapped.pData) + y * mapped.RowPitch + x * 4, 4);
    staging->Unmap(0);
    staging->Release();
    backBuffer->Release();
    return std::uint32_t{rgba[0]} << 24 | std::uint32_t{rgba[1]} << 16 |
           std::uint32_t{rgba[2]} << 8 | rgba[3];
  }

  std::unique_ptr<EglOffscreenContext> context_;
  ID3D10Device* device_ = nullptr;
  ID3D10RenderTargetView* renderTarget_ = nullptr;
  ID3D10DepthStencilView* depthStencil_ = nullptr;
  std::unique_ptr<TestProgram> program_;
};

TEST_F(BackBufferTest, ClearsAndDrawsLandInFramebufferZero) {
  device_->OMSetRenderTargets(1, &renderTarget_, depthStencil_);
  const FLOAT blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  device_->ClearRenderTargetView(renderTarget_, blue);
  // 1.0 is the far end of the depth range, so the first point at 0.3 passes the depth test.
  device_->ClearDepthStencilView(depthStencil_, D3D10_CLEAR_DEPTH, 1.0f, 0);

  const D3D10_INPUT_ELEMENT_DESC elements[] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0}};
  const std::vector<unsigned char> signature = PositionColorSignature();
  ID3D10InputLayout* layout = nullptr;
  ASSERT_EQ(device_->CreateInputLayout(elements, 2, signature.data(), signature.size(), &layout),
            S_OK);
  // Pixel (2, 1): red in front, then green behind it, which the window's depth buffer stops.
  const float x = (2.5f / kWidth) * 2.0f - 1.0f;
  // The pixel centre (2.5, 1.5) becomes clip position (-0.375, 0.5); y is flipped because clip
  // space points up.
  const float y = 1.0f - (1.5f / kHeight) * 2.0f;
  const Vertex points[] = {{{x, y, 0.3f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
                           {{x, y, 0.6f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}}};
  const D3D10_BUFFER_DESC desc{sizeof points, D3D10_USAGE_IMMUTABLE, D3D10_BIND_VERTEX_BUFFER, 0,
                               0};
  const D3D10_SUBRESOURCE_DATA data{points, 0, 0};
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(device_->CreateBuffer(&desc, &data, &buffer), S_OK);
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device_->IASetInputLayout(layout);
  device_->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  device_->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  program_->use();
  // The order matters: green is drawn second, so without a working depth test it would replace the
  // red.
  device_->Draw(2, 0);

  EXPECT_EQ(WindowPixel(2, 1), 0xFF0000FFu);
  EXPECT_EQ(WindowPixel(0, 0), 0x0000FFFFu);
  EXPECT_EQ(WindowPixel(kWidth - 1, kHeight - 1), 0x0000FFFFu);
  EXPECT_EQ(CopiedPixel(2, 1), 0xFF0000FFu);
  // (2, 4) is the vertical mirror of (2, 1) in 6 rows, so a copy that came out upside down would
  // show red here.
  EXPECT_EQ(CopiedPixel(2, 4), 0x0000FFFFu);
  // Drops the pipeline's references to the views, layout and buffer, so that the releases here and
  // in TearDown are the last ones.
  device_->ClearState();
  buffer->Release();
  layout->Release();
}

// Reaches the texture from the view, as CopiedPixel does, and checks the size, format and bind
// flags that code making a matching staging copy depends on.
TEST_F(BackBufferTest, BackBufferTextureDescribesTheWindow) {
  ID3D10Resource* resource = nullptr;
  renderTarget_->GetResource(&resource);
  D3D10_TEXTURE2D_DESC desc{};
  static_cast<ID3D10Texture2D*>(resource)->GetDesc(&desc);
  EXPECT_EQ(desc.Width, kWidth);
  EXPECT_EQ(desc.Height, kHeight);
  EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
  EXPECT_EQ(desc.BindFlags, UINT{D3D10_BIND_RENDER_TARGET});
  resource->Release();
}

}  // namespace
