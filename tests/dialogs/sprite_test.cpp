// The sprite on the headless device: quads land on the pixels their coordinates name, in
// their colours and texels, batches larger than the batch size all arrive, and the state
// the sprite changes comes back when Begin asked for it.
#include "platform/d3dx10/font/sprite.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

// Draws quads through an ID3DX10Sprite on the headless device and checks the pixels read back, the
// device state left behind and the return codes. Draw wraps one DrawSpritesBuffered call in Begin
// and End and then calls Read, so Pixel and Count look at the finished picture. Tests that need
// those calls apart, such as flushing and misuse, drive sprite_ directly. The fixture owns the
// sprite and the textures and views made by Texture2x2.
constexpr D3DXCOLOR kRed{1, 0, 0, 1};
constexpr D3DXCOLOR kGreen{0, 1, 0, 1};

// The null view makes the quad untextured, so its colour alone decides the pixels and the 0 to 1
// texture coordinates are only filler.
SpriteQuad Plain(float left, float top, float right, float bottom, D3DXCOLOR color) {
  return SpriteQuad{left, top, right, bottom, 0, 0, 1, 1, color, nullptr};
}

class SpriteTest : public HeadlessTest {
 protected:
  SpriteTest() : HeadlessTest(32, 32) {}

  void SetUp() override {
    HeadlessTest::SetUp();
    // A batch size of 4 is small enough for one short test to run over several batches.
    ASSERT_EQ(D3DX10CreateSprite(device(), 4, &sprite_), S_OK);
  }
  void TearDown() override {
    // The fixture checks that no device object stays alive, so views, textures and sprite must all
    // go before HeadlessTest::TearDown.
    for (ID3D10ShaderResourceView*& view : views_) SafeRelease(view);
    for (ID3D10Texture2D*& texture : textures_) SafeRelease(texture);
    SafeRelease(sprite_);
    HeadlessTest::TearDown();
  }

  // A failed ASSERT leaves only this function, not the test, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE; otherwise they would go on to check a picture that was never read.
  void Draw(const std::vector<SpriteQuad>& quads, UINT flags = D3DX10_SPRITE_SAVE_STATE) {
    ASSERT_EQ(sprite_->Begin(flags), S_OK);
    ASSERT_EQ(sprite_->DrawSpritesBuffered(quads.data(), static_cast<UINT>(quads.size())), S_OK);
    ASSERT_EQ(sprite_->End(), S_OK);
    Read();
  }

  // A 2 x 2 texture, top row first, held until the test ends.
  ID3D10ShaderResourceView* Texture2x2(const std::uint32_t (&texels)[4]) {
    const D3D10_TEXTURE2D_DESC desc{2,
                                    2,
                                    1,
                                    1,
                                    DXGI_FORMAT_R8G8B8A8_UNORM,
                                    {1, 0},
                                    D3D10_USAGE_IMMUTABLE,
                                    D3D10_BIND_SHADER_RESOURCE,
                                    0,
                                    0};
    // The row pitch is 8 bytes, two texels of 4 bytes each. An immutable texture must get its
    // contents here, at creation.
    const D3D10_SUBRESOURCE_DATA data{texels, 8, 0};
    ID3D10Texture2D* texture = nullptr;
    ID3D10ShaderResourceView* view = nullptr;
    EXPECT_EQ(device()->CreateTexture2D(&desc, &data, &texture), S_OK);
    if (texture != nullptr) {
      // Stored before the view is made, so the texture is released even if creating the view
      // fails.
      textures_.push_back(texture);
      EXPECT_EQ(device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
    }
    if (view != nullptr) views_.push_back(view);
    // The caller borrows this pointer and must not release it, since views_ holds the reference.
    // It is null if creation failed.
    return view;
  }

  ID3DX10Sprite* sprite_ = nullptr;
  std::vector<ID3D10Texture2D*> textures_;
  std::vector<ID3D10ShaderResourceView*> views_;
};

TEST_F(SpriteTest, AQuadCoversExactlyThePixelsOfItsRectangle) {
  ASSERT_NO_FATAL_FAILURE(Draw({Plain(4, 6, 10, 9, kRed)}));
  const RECT rect{4, 6, 10, 9};
  auto isRed = [](Rgba p) { return p.r == 255 && p.g == 0 && p.b == 0; };
  // The right and bottom edges are exclusive: columns 4 to 9 and rows 6 to 8 are filled, 18
  // pixels.
  EXPECT_EQ(Count(rect, isRed), 6 * 3);
  EXPECT_EQ(CountOutside(rect, IsLit), 0);
}

// Red sits in the lowest byte of a texel, so 0xFF0000FF is opaque red and 0xFFFF0000 opaque blue.
TEST_F(SpriteTest, TexturedQuadsShowTheirTexelsTopRowFirst) {
  // 2 x 2: red, green on the top row; blue, white below.
  const std::uint32_t texels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
  ID3D10ShaderResourceView* view = Texture2x2(texels);
  ASSERT_NO_FATAL_FAILURE(Draw({SpriteQuad{0, 0, 8, 8, 0, 0, 1, 1, {1, 1, 1, 1}, view},
                                // The right column only, tinted half green.
                                SpriteQuad{16, 0, 20, 8, 0.5f, 0, 1, 1, {0, 0.5f, 0, 1}, view}}));
  // Each texel covers 4 x 4 pixels. Pixel 1 has its centre at 1.5 / 8 = 0.19, in the left texel,
  // and pixel 6 at 6.5 / 8 = 0.81, in the right one.
  EXPECT_EQ(Pixel(1, 1).r, 255);
  EXPECT_EQ(Pixel(6, 1).g, 255);
  EXPECT_EQ(Pixel(1, 6).b, 255);
  EXPECT_EQ(Pixel(6, 6).r + Pixel(6, 6).g + Pixel(6, 6).b, 3 * 255);
  // The tint multiplies the texel: full green times 0.5 is 127.5, so the tolerance accepts
  // rounding either way. Below it the white texel loses its red and blue to the tint's zeros.
  EXPECT_NEAR(Pixel(17, 1).g, 128, 1);
  EXPECT_EQ(Pixel(17, 1).r, 0);
  EXPECT_NEAR(Pixel(17, 6).g, 128, 1) << "white tinted";
}

TEST_F(SpriteTest, PlainAndTexturedQuadsInterleavedKeepTheirOrderAndLooks) {
  // Plain quads share a draw with the textured ones around them; each must still lie
  // over what came before it and show its own colour, not a texel.
  const std::uint32_t redGreenBlueWhite[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
  const std::uint32_t allBlue[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
  ID3D10ShaderResourceView* first = Texture2x2(redGreenBlueWhite);
  ID3D10ShaderResourceView* second = Texture2x2(allBlue);
  // With a null view the textured quads would be drawn as plain ones, and the colour checks below
  // would mislead.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NO_FATAL_FAILURE(Draw({SpriteQuad{0, 0, 8, 8, 0, 0, 1, 1, {1, 1, 1, 1}, first},
                                Plain(2, 2, 6, 6, kGreen),
                                // The red texel only, over the plain quad's corner.
                                SpriteQuad{4, 4, 8, 8, 0, 0, 0.5f, 0.5f, {1, 1, 1, 1}, first},
                                SpriteQuad{6, 6, 8, 8, 0, 0, 1, 1, {1, 1, 1, 1}, second},
                                Plain(7, 7, 8, 8, {1, 1, 1, 1}),
                                Plain(10, 0, 12, 2, kRed)}));
  auto is = [](Rgba p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; };
  EXPECT_TRUE(is(Pixel(1, 1), 255, 0, 0)) << "texel";
  EXPECT_TRUE(is(Pixel(1, 6), 0, 0, 255)) << "texel";
  EXPECT_TRUE(is(Pixel(3, 3), 0, 255, 0)) << "plain over texels";
  EXPECT_TRUE(is(Pixel(5, 3), 0, 255, 0)) << "plain over the green texel";
  // Three quads cover this pixel: the white texel of the first, then plain green, then the red
  // texel, which wins because it was added last.
  EXPECT_TRUE(is(Pixel(4, 4), 255, 0, 0)) << "texel over plain";
  EXPECT_TRUE(is(Pixel(6, 6), 0, 0, 255)) << "second texture over the first";
  EXPECT_TRUE(is(Pixel(7, 7), 255, 255, 255)) << "plain white over the second texture";
  EXPECT_TRUE(is(Pixel(11, 1), 255, 0, 0)) << "plain after the last texture";
}

TEST_F(SpriteTest, AlphaBlendsOverWhatIsThere) {
  Clear(0, 0, 1);
  ASSERT_NO_FATAL_FAILURE(Draw({Plain(0, 0, 8, 8, {1, 1, 1, 0.5f})}));
  const Rgba pixel = Pixel(2, 2);
  // Half of the white source plus half of the blue target gives red 0.5, or 127.5, while blue
  // stays full at 0.5 + 0.5.
  EXPECT_NEAR(pixel.r, 128, 1);
  EXPECT_NEAR(pixel.b, 255, 1);
}

TEST_F(SpriteTest, MoreQuadsThanTheBatchSizeAllArriveInOrder) {
  // Batch size 4: thirteen one-pixel quads in four and a bit batches, then one big quad
  // that must lie over the first pixel because it comes later.
  std::vector<SpriteQuad> quads;
  // The one-pixel gaps keep the quads apart, so a lost one lowers the count. The last starts at x
  // = 24.
  for (int i = 0; i < 13; ++i) {
    const float x = static_cast<float>(2 * i);
    quads.push_back(Plain(x, 3, x + 1, 4, kRed));
  }
  quads.push_back(Plain(0, 3, 1, 4, kGreen));
  ASSERT_NO_FATAL_FAILURE(Draw(quads));
  // Fourteen quads light only 13 pixels, because the green one covers the first red one.
  EXPECT_EQ(CountEverywhere(IsLit), 13);
  EXPECT_EQ(Pixel(0, 3).g, 255);
  EXPECT_EQ(Pixel(24, 3).r, 255);
}

TEST_F(SpriteTest, FlushDrawsWhatIsBufferedWithoutClosingTheBatch) {
  ASSERT_EQ(sprite_->Begin(0), S_OK);
  const SpriteQuad quad = Plain(0, 0, 2, 2, kRed);
  sprite_->DrawSpritesBuffered(&quad, 1);
  EXPECT_EQ(sprite_->Flush(), S_OK);
  // Reading before End shows that Flush itself sent the quad to the device.
  Read();
  EXPECT_EQ(Pixel(0, 0).r, 255);
  EXPECT_EQ(sprite_->DrawSpritesBuffered(&quad, 1), S_OK) << "still open";
  EXPECT_EQ(sprite_->End(), S_OK);
}

TEST_F(SpriteTest, SaveStateGivesBackTheStateBeginFound) {
  D3D10_BLEND_DESC blendDesc{};
  blendDesc.BlendEnable[0] = TRUE;
  blendDesc.SrcBlend = D3D10_BLEND_ONE;
  blendDesc.DestBlend = D3D10_BLEND_ONE;
  blendDesc.BlendOp = D3D10_BLEND_OP_ADD;
  blendDesc.SrcBlendAlpha = D3D10_BLEND_ONE;
  blendDesc.DestBlendAlpha = D3D10_BLEND_ONE;
  blendDesc.BlendOpAlpha = D3D10_BLEND_OP_ADD;
  blendDesc.RenderTargetWriteMask[0] = D3D10_COLOR_WRITE_ENABLE_ALL;
  ID3D10BlendState* additive = nullptr;
  ASSERT_EQ(device()->CreateBlendState(&blendDesc, &additive), S_OK);
  const FLOAT factor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  // Blend state, factor, sample mask and the point list below all differ from the device's
  // defaults, so a sprite that merely reset the state would fail.
  device()->OMSetBlendState(additive, factor, 0x0F);
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  const D3D10_VIEWPORT viewport{0, 0, 32, 32, 0.0f, 1.0f};
  device()->RSSetViewports(1, &viewport);

  ASSERT_NO_FATAL_FAILURE(Draw({Plain(0, 0, 4, 4, kRed)}));

  ID3D10BlendState* blend = nullptr;
  FLOAT blendFactor[4] = {};
  UINT sampleMask = 0;
  device()->OMGetBlendState(&blend, blendFactor, &sampleMask);
  EXPECT_EQ(blend, additive);
  EXPECT_EQ(blendFactor[1], 0.5f);
  EXPECT_EQ(sampleMask, 0x0Fu);
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  device()->IAGetPrimitiveTopology(&topology);
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  ID3D10InputLayout* layout = nullptr;
  device()->IAGetInputLayout(&layout);
  // Nothing here bound a layout, so the sprite must also put back an empty binding.
  EXPECT_EQ(layout, nullptr);
  // The OMGet and IAGet calls add a reference to what they return, which has to be given back.
  SafeRelease(blend);
  SafeRelease(layout);
  // The device keeps a reference to the bound blend state, so it is unbound before the test drops
  // its own.
  device()->OMSetBlendState(nullptr, factor, 0xFFFFFFFF);
  SafeRelease(additive);
}

TEST_F(SpriteTest, WithoutSaveStateTheSpritesStateStays) {
  ASSERT_NO_FATAL_FAILURE(Draw({Plain(0, 0, 4, 4, kRed)}, 0));
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  device()->IAGetPrimitiveTopology(&topology);
  // With flags 0 the triangle list the sprite draws with stays set, so a caller must set its own
  // topology afterwards.
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
}

TEST_F(SpriteTest, MisuseFailsCleanly) {
  const SpriteQuad quad = Plain(0, 0, 2, 2, kRed);
  EXPECT_EQ(sprite_->DrawSpritesBuffered(&quad, 1), E_FAIL) << "outside Begin/End";
  EXPECT_EQ(sprite_->End(), E_FAIL);
  EXPECT_EQ(sprite_->Begin(0x1), E_INVALIDARG) << "sorting is not offered";
  // This succeeds only if the refused Begin above left the sprite closed. Likewise, the End below
  // shows that the null quad pointer did not close the batch.
  ASSERT_EQ(sprite_->Begin(0), S_OK);
  EXPECT_EQ(sprite_->Begin(0), E_FAIL) << "already open";
  EXPECT_EQ(sprite_->DrawSpritesBuffered(nullptr, 1), E_POINTER);
  EXPECT_EQ(sprite_->End(), S_OK);
  ID3DX10Sprite* none = nullptr;
  EXPECT_EQ(D3DX10CreateSprite(nullptr, 1, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(D3DX10CreateSprite(device(), 1, nullptr), E_INVALIDARG);
}

TEST_F(SpriteTest, TheSpriteHoldsItsDevice) {
  ID3D10Device* held = nullptr;
  ASSERT_EQ(sprite_->GetDevice(&held), S_OK);
  EXPECT_EQ(held, device());
  // GetDevice hands out an added reference, which the caller releases.
  held->Release();
}

}  // namespace
