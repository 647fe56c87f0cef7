// Textures: read back top row first, sampled with Direct3D's orientation and default
// sampler, written by UpdateSubresource and Map, and refused when misdescribed.
#include <cstring>

#include "device_fixture.h"

namespace {

using Texels = std::vector<std::uint8_t>;

// Fills the descriptor in its member order. The two 1s are one mip level and one array slice, {1,
// 0} asks for a single sample, and the last 0 is no misc flags. The tests vary what is left: size,
// format, usage, bind flags and CPU access.
D3D10_TEXTURE2D_DESC TextureDesc(UINT width, UINT height, DXGI_FORMAT format, D3D10_USAGE usage,
                                 UINT bindFlags, UINT cpuAccess = 0) {
  return {width, height, 1, 1, format, {1, 0}, usage, bindFlags, cpuAccess, 0};
}

// 2 x 2 RGBA: red, green on the top row; blue, white below.
const Texels kQuadrants{0xFF, 0,    0,    0xFF, 0,    0xFF, 0,    0xFF,
                        0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

class TextureTest : public DeviceTest {
 protected:
  // The caller owns the texture returned and has to release it. A failed creation is recorded as a
  // test failure without stopping the test. With null texels no data pointer is passed on, which
  // leaves the contents unspecified.
  ID3D10Texture2D* CreateTexture(const D3D10_TEXTURE2D_DESC& desc, const void* texels = nullptr) {
    // RGBA8 takes four bytes and every other format is counted as one. That fits R8 and A8, the
    // other formats given texels here; the depth textures are made without data, so their pitch is
    // not used.
    const UINT bytesPerPixel = desc.Format == DXGI_FORMAT_R8G8B8A8_UNORM ? 4 : 1;
    // The pitch assumes packed rows: 2 RGBA pixels give 8 bytes, 2 pixels of R8 give 2.
    const D3D10_SUBRESOURCE_DATA data{texels, desc.Width * bytesPerPixel, 0};
    ID3D10Texture2D* texture = nullptr;
    EXPECT_EQ(device()->CreateTexture2D(&desc, texels != nullptr ? &data : nullptr, &texture),
              S_OK);
    return texture;
  }

  // The texture's bytes through a staging copy, rows top first and packed.
  Texels ReadBack(ID3D10Texture2D* texture) {
    D3D10_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    // Same size and format as the source, as CopyResource requires, but staging usage with CPU
    // read access and no bind flags. A default or immutable texture cannot be mapped for reading
    // itself, hence the detour.
    desc = TextureDesc(desc.Width, desc.Height, desc.Format, D3D10_USAGE_STAGING, 0,
                       D3D10_CPU_ACCESS_READ);
    ID3D10Texture2D* staging = CreateTexture(desc);
    device()->CopyResource(staging, texture);
    D3D10_MAPPED_TEXTURE2D mapped{};
    EXPECT_EQ(staging->Map(0, D3D10_MAP_READ, 0, &mapped), S_OK);
    // Four bytes per pixel hold for the RGBA8 and depth textures read back here. A one-channel
    // texture would need another factor.
    const UINT rowBytes = desc.Width * 4;
    Texels bytes(std::size_t{rowBytes} * desc.Height);
    // The mapped rows may be padded, so RowPitch can exceed rowBytes. Copying row by row drops the
    // padding and lets callers compare the result with packed data such as kQuadrants.
    for (UINT row = 0; row < desc.Height; ++row) {
      const auto* rows = static_cast<const std::uint8_t*>(mapped.pData);
      std::memcpy(&bytes[row * rowBytes], rows + row * mapped.RowPitch, rowBytes);
    }
    staging->Unmap(0);
    staging->Release();
    return bytes;
  }

  // Covers the target with a quad whose texture coordinates run (0, 0) at the top-left to
  // (1, 1) at the bottom-right, sampling unit 0.
  void DrawTexturedQuad() {
    // The texture coordinate is worked out from the position, with v flipped: the corner (-1, 1)
    // gives (0, 0) and the corner (1, -1) gives (1, 1). The vertex colour is not read, which is
    // why the vertices below can carry any colour.
    TestProgram sampling(R"(#version 330 core
layout(location = 0) in vec4 position;
out vec2 uv;
void main() {
  gl_Position = position;
  uv = vec2(position.x * 0.5 + 0.5, 0.5 - position.y * 0.5);
}
)",
                         R"(#version 330 core
uniform sampler2D image;
in vec2 uv;
out vec4 color;
void main() { color = texture(image, uv); }
)");
    // glUniform1i writes to the current program, so the program has to be in use before the
    // sampler uniform is set.
    sampling.use();
    glUniform1i(glGetUniformLocation(sampling.name(), "image"), 0);
    device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    // Strip order: top-left, top-right, bottom-left, bottom-right. The first three vertices make
    // one triangle and the last three the other.
    DrawVertices({{{-1.0f, 1.0f, 0.5f, 1.0f}, kBlack},
                  {{1.0f, 1.0f, 0.5f, 1.0f}, kBlack},
                  {{-1.0f, -1.0f, 0.5f, 1.0f}, kBlack},
                  {{1.0f, -1.0f, 0.5f, 1.0f}, kBlack}});
    // The sampling program goes out of scope on return, so the fixture's own program is made
    // current again for later draws.
    program_->use();
  }

  // Puts a view of the whole texture in pixel shader slot 0, the unit DrawTexturedQuad reads. The
  // slot keeps its own hold on the view, so the local reference can go at once. ASSERT only leaves
  // this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
  void BindForSampling(ID3D10Texture2D* texture) {
    ID3D10ShaderResourceView* view = nullptr;
    ASSERT_EQ(device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    device()->PSSetShaderResources(0, 1, &view);
    view->Release();
  }

  // Point filtering makes each pixel exactly one texel's colour, so that tests can compare with
  // equality. Slot 0 matches the slot BindForSampling uses, and as there the local reference is
  // dropped once the slot holds the sampler.
  void UsePointSampler() {
    D3D10_SAMPLER_DESC desc{D3D10_FILTER_MIN_MAG_MIP_POINT, D3D10_TEXTURE_ADDRESS_WRAP,
                            D3D10_TEXTURE_ADDRESS_WRAP, D3D10_TEXTURE_ADDRESS_WRAP, 0.0f, 1,
                            D3D10_COMPARISON_NEVER, {}, 0.0f, 1000.0f};
    ID3D10SamplerState* sampler = nullptr;
    ASSERT_EQ(device()->CreateSamplerState(&desc, &sampler), S_OK);
    device()->PSSetSamplers(0, 1, &sampler);
    sampler->Release();
  }
};

TEST_F(TextureTest, InitialDataReadsBackTopRowFirst) {
  // The row order has to be the same whether or not the texture can also be a render target.
  for (UINT bindFlags : {UINT{D3D10_BIND_SHADER_RESOURCE},
                         UINT{D3D10_BIND_SHADER_RESOURCE | D3D10_BIND_RENDER_TARGET}}) {
    ID3D10Texture2D* texture = CreateTexture(
        TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT, bindFlags),
        kQuadrants.data());
    EXPECT_EQ(ReadBack(texture), kQuadrants) << "bind flags " << bindFlags;
    texture->Release();
  }
}

TEST_F(TextureTest, FirstRowOfDataIsSampledAtTheTop) {
  ID3D10Texture2D* texture = CreateTexture(
      TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_IMMUTABLE,
                  D3D10_BIND_SHADER_RESOURCE),
      kQuadrants.data());
  ASSERT_NO_FATAL_FAILURE(BindForSampling(texture));
  ASSERT_NO_FATAL_FAILURE(UsePointSampler());
  DrawTexturedQuad();
  // Pixels 3 and 12 lie on either side of the quad's middle in both directions, so the four checks
  // take one texel each. Rows swapped top to bottom would give blue at (3, 3).
  EXPECT_EQ(PixelAt(3, 3), kOpaqueRed);
  EXPECT_EQ(PixelAt(12, 3), kOpaqueGreen);
  EXPECT_EQ(PixelAt(3, 12), kOpaqueBlue);
  EXPECT_EQ(PixelAt(12, 12), 0xFFFFFFFFu);
  texture->Release();
}

TEST_F(TextureTest, ShaderResourceSlotsGiveBackWhatTheyHoldWithAReference) {
  ID3D10Texture2D* texture = CreateTexture(TextureDesc(
      2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE));
  ID3D10ShaderResourceView* view = nullptr;
  ASSERT_EQ(device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
  device()->PSSetShaderResources(3, 1, &view);
  ASSERT_NO_FATAL_FAILURE(UsePointSampler());
  // Both entries start out as non-null, so the null expected from the empty slot 2 proves that the
  // call wrote it. Slot 3 lands in the second entry.
  ID3D10ShaderResourceView* views[2] = {view, view};
  device()->PSGetShaderResources(2, 2, views);
  EXPECT_EQ(views[0], nullptr);
  EXPECT_EQ(views[1], view);
  ID3D10SamplerState* sampler = nullptr;
  device()->PSGetSamplers(0, 1, &sampler);
  ASSERT_NE(sampler, nullptr);
  // The count returned leaves out the slot's hold. UsePointSampler has already released its own
  // reference, so the one PSGetSamplers added was the last one counted, and 0 comes back although
  // the sampler is still bound.
  EXPECT_EQ(sampler->Release(), 0u);  // only the slot holds it now
  // Here the test's own reference from CreateShaderResourceView remains: one from creation plus
  // one from the Get call makes 2, and releasing one leaves 1.
  EXPECT_EQ(views[1]->Release(), 1u);
  view->Release();
  texture->Release();
}

TEST_F(TextureTest, WithoutASamplerTheDefaultClampsAtTheEdges) {
  // Linear filtering with GL's default wrapping would blend the far edge into the corner.
  ID3D10Texture2D* texture = CreateTexture(
      TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT,
                  D3D10_BIND_SHADER_RESOURCE),
      kQuadrants.data());
  // No sampler is set in this test. The centre of a corner pixel is less than half a texel from
  // the edges, so clamped filtering finds nothing but the corner texel to mix and the colour stays
  // pure.
  ASSERT_NO_FATAL_FAILURE(BindForSampling(texture));
  DrawTexturedQuad();
  EXPECT_EQ(PixelAt(0, 0), kOpaqueRed);
  EXPECT_EQ(PixelAt(15, 15), 0xFFFFFFFFu);
  texture->Release();
}

TEST_F(TextureTest, OneChannelFormatsSampleAsRedOrAsAlpha) {
  const std::uint8_t value = 0x80;
  // Four bytes: one for each texel of a 2 x 2 one-channel texture.
  const Texels single(4, value);
  ID3D10Texture2D* red = CreateTexture(
      TextureDesc(2, 2, DXGI_FORMAT_R8_UNORM, D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE),
      single.data());
  ID3D10Texture2D* alpha = CreateTexture(
      TextureDesc(2, 2, DXGI_FORMAT_A8_UNORM, D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE),
      single.data());
  ASSERT_NO_FATAL_FAILURE(UsePointSampler());
  ASSERT_NO_FATAL_FAILURE(BindForSampling(red));
  DrawTexturedQuad();
  // PixelAt puts red in the highest byte and alpha in the lowest. R8 samples as (0x80, 0, 0, 1),
  // which gives 0x800000FF; A8 samples as (0, 0, 0, 0x80), which gives 0x00000080.
  EXPECT_EQ(PixelAt(5, 5), 0x800000FFu);
  ASSERT_NO_FATAL_FAILURE(BindForSampling(alpha));
  // The second quad has the same depth, 0.5, as the first, so a less-than depth test would reject
  // it without a clear in between. The clear also keeps the red result from being mistaken for the
  // new one.
  ClearTargets();
  DrawTexturedQuad();
  EXPECT_EQ(PixelAt(5, 5), 0x00000080u);
  red->Release();
  alpha->Release();
}

TEST_F(TextureTest, UpdateSubresourceWritesTheBoxCountedFromTheTopLeft) {
  ID3D10Texture2D* texture = CreateTexture(
      TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT,
                  D3D10_BIND_SHADER_RESOURCE | D3D10_BIND_RENDER_TARGET),
      Texels(64, 0).data());
  const std::uint8_t green[4] = {0, 0xFF, 0, 0xFF};
  // Left 3, top 1, front 0, right 4, bottom 2, back 1. The far edges are exclusive, so the box is
  // the single texel in column 3 of row 1.
  const D3D10_BOX texel{3, 1, 0, 4, 2, 1};
  device()->UpdateSubresource(texture, 0, &texel, green, 4, 0);
  const Texels bytes = ReadBack(texture);
  // Row 1, column 3, green channel: (1 * 4 + 3) * 4 + 1 = 29. Rows counted from the bottom would
  // have put the byte in row 2, at 45.
  EXPECT_EQ(bytes[(1 * 4 + 3) * 4 + 1], 0xFF);
  // The texture started as zeros, so the two 0xFF bytes are the green and alpha of that one texel.
  // A write anywhere else would raise the count.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xFF), 2);
  texture->Release();
}

TEST_F(TextureTest, DynamicTextureTakesWhatIsWrittenWhileMapped) {
  ID3D10Texture2D* texture =
      CreateTexture(TextureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DYNAMIC,
                                D3D10_BIND_SHADER_RESOURCE, D3D10_CPU_ACCESS_WRITE));
  D3D10_MAPPED_TEXTURE2D mapped{};
  // Discarding leaves the old contents undefined, so the loop below writes both rows in full. Each
  // row starts at a multiple of RowPitch in the mapping but of 8 bytes in kQuadrants.
  ASSERT_EQ(texture->Map(0, D3D10_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
  for (UINT row = 0; row < 2; ++row) {
    std::memcpy(static_cast<std::uint8_t*>(mapped.pData) + row * mapped.RowPitch,
                &kQuadrants[row * 8], 8);
  }
  texture->Unmap(0);
  ASSERT_NO_FATAL_FAILURE(BindForSampling(texture));
  ASSERT_NO_FATAL_FAILURE(UsePointSampler());
  DrawTexturedQuad();
  EXPECT_EQ(PixelAt(12, 3), kOpaqueGreen);
  EXPECT_EQ(PixelAt(3, 12), kOpaqueBlue);
  texture->Release();
}

TEST_F(TextureTest, DrawsGoToTheBoundTargetOnly) {
  // As large as the fixture's target, so AtPixel with the full viewport names the same pixels in
  // both.
  ID3D10Texture2D* texture = CreateTexture(TextureDesc(
      kWidth, kHeight, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT, D3D10_BIND_RENDER_TARGET));
  ID3D10RenderTargetView* other = nullptr;
  ASSERT_EQ(device()->CreateRenderTargetView(texture, nullptr, &other), S_OK);
  device()->ClearRenderTargetView(other, kBlue.data());
  device()->OMSetRenderTargets(1, &other, nullptr);
  DrawVertices({AtPixel(kFullViewport, 2, 1, 0.5f, kRed)});
  const Texels drawn = ReadBack(texture);
  // The vertex turned pixel (2, 1) red, its neighbour keeps the blue of the clear, and the
  // fixture's own target has stayed black.
  EXPECT_EQ(HeadlessDevice::PixelAt(drawn, kWidth, 2, 1), kOpaqueRed);
  EXPECT_EQ(HeadlessDevice::PixelAt(drawn, kWidth, 3, 1), kOpaqueBlue);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);

  ID3D10RenderTargetView* original = headless().RenderTargetView();
  // The fixture's target and depth buffer are bound again before the test's view and texture are
  // released.
  device()->OMSetRenderTargets(1, &original, headless().DepthStencilView());
  other->Release();
  texture->Release();
}

TEST_F(TextureTest, DepthBuffersReadBackInTheirDirect3DLayout) {
  ID3D10Texture2D* depth32 = CreateTexture(TextureDesc(
      2, 2, DXGI_FORMAT_D32_FLOAT, D3D10_USAGE_DEFAULT, D3D10_BIND_DEPTH_STENCIL));
  ID3D10DepthStencilView* view = nullptr;
  ASSERT_EQ(device()->CreateDepthStencilView(depth32, nullptr, &view), S_OK);
  // 0.25 is exact in binary, so the float can be compared with equality after the round trip.
  device()->ClearDepthStencilView(view, D3D10_CLEAR_DEPTH, 0.25f, 0);
  float first = 0.0f;
  std::memcpy(&first, ReadBack(depth32).data(), 4);
  EXPECT_EQ(first, 0.25f);
  view->Release();

  // GetResource adds a reference, which is released at the end of the test.
  ID3D10Resource* depthStencil = nullptr;
  headless().DepthStencilView()->GetResource(&depthStencil);
  // Depth 1.0 becomes the largest 24-bit value, 0xFFFFFF, and with stencil 0x5A above it the word
  // reads 0x5AFFFFFF.
  device()->ClearDepthStencilView(headless().DepthStencilView(),
                                  D3D10_CLEAR_DEPTH | D3D10_CLEAR_STENCIL, 1.0f, 0x5A);
  std::uint32_t word = 0;
  std::memcpy(&word, ReadBack(static_cast<ID3D10Texture2D*>(depthStencil)).data(), 4);
  EXPECT_EQ(word, 0x5AFFFFFFu);  // depth in the low 24 bits, stencil in the high 8
  depthStencil->Release();
  depth32->Release();
}

// The name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
struct RefusedTexture {
  const char* name;
  D3D10_TEXTURE2D_DESC desc;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedTexture. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RefusedTexture& c, std::ostream* out) { *out << c.name; }

class RefusedTextureTest : public DeviceTest,
                           public ::testing::WithParamInterface<RefusedTexture> {};

TEST_P(RefusedTextureTest, FailsWithoutATexture) {
  ID3D10Texture2D* texture = nullptr;
  // Failure codes are negative HRESULTs, and any of them will do. The null data is part of the
  // test: it is what makes the ImmutableWithoutData case wrong.
  EXPECT_LT(device()->CreateTexture2D(&GetParam().desc, nullptr, &texture), 0);
  EXPECT_EQ(texture, nullptr);
}

// Each entry breaks one rule: a zero width, no format, bind flags on a staging texture, a depth
// format bound for sampling, a colour format bound as depth, and immutable usage with nothing to
// fill it.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RefusedTextureTest,
    ::testing::Values(
        RefusedTexture{"NoPixels", TextureDesc(0, 4, DXGI_FORMAT_R8G8B8A8_UNORM,
                                               D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE)},
        RefusedTexture{"UnknownFormat", TextureDesc(4, 4, DXGI_FORMAT_UNKNOWN, D3D10_USAGE_DEFAULT,
                                                    D3D10_BIND_SHADER_RESOURCE)},
        RefusedTexture{"StagingWithBindFlags",
                       TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_STAGING,
                                   D3D10_BIND_RENDER_TARGET, D3D10_CPU_ACCESS_READ)},
        RefusedTexture{"DepthAsShaderResource",
                       TextureDesc(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D10_USAGE_DEFAULT,
                                   D3D10_BIND_DEPTH_STENCIL | D3D10_BIND_SHADER_RESOURCE)},
        RefusedTexture{"ColourAsDepth", TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM,
                                                    D3D10_USAGE_DEFAULT, D3D10_BIND_DEPTH_STENCIL)},
        RefusedTexture{"ImmutableWithoutData",
                       TextureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_IMMUTABLE,
                                   D3D10_BIND_SHADER_RESOURCE)}),
    [](const ::testing::TestParamInfo<RefusedTexture>& info) { return info.param.name; });

}  // namespace
