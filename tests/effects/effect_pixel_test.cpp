// Points drawn through effects land where the Direct3D conventions put them, in the
// colours and with the depth and blending that the effect's states ask for.
#include <cmath>

#include "effect_fixture.h"
#include "platform/d3d10/gl_interop.h"
#include "platform/d3dx10/d3dx_math.h"

namespace {

// Draws points through effects on the 16 x 16 headless device and reads the pixels back. The
// fixtures load an effect in SetUp; a test then sets variables, draws with a named technique and
// compares single pixels, often also counting the pixels that differ from the background. Targets
// and effect variables keep their contents from one draw to the next within a test, so a test
// clears the targets where an earlier draw would blur the result. Exact comparisons are used for
// channels of 0 or 1, and ColourNear where rounding may show.
constexpr std::array<float, 4> kRed{1, 0, 0, 1};
constexpr std::array<float, 4> kGreen{0, 1, 0, 1};
constexpr std::array<float, 4> kBlue{0, 0, 1, 1};
// Matches the default colour of ClearTargets, so counting against it counts the pixels that were
// drawn.
constexpr std::uint32_t kOpaqueBlack = 0x000000FF;

// Identity matrices and a white mesh colour leave positions and vertex colours as given, so a test
// changes only what it is about.
class PointsEffectTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Needs the device that the base SetUp makes, and must come before the effect is loaded.
    PrepareDevice();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use effect_
    // without checking it.
    ASSERT_NE(LoadEffect("points.fx"), nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetMatrices(identity, identity, identity);
    const float white[4] = {1, 1, 1, 1};
    effect_->GetVariableByName("vMeshColor")->AsVector()->SetFloatVector(white);
  }
  // Runs before the effect is made.
  virtual void PrepareDevice() {}
};

TEST_F(PointsEffectTest, PointsLandOnTheirPixelsInTheirColours) {
  // The points are not symmetrical, so a flipped image shows: upside down, row 12 would become row
  // 3.
  Draw("Render", {AtPixel(0, 0, kRed), AtPixel(15, 0, kGreen), AtPixel(3, 12, kBlue)});
  EXPECT_EQ(PixelAt(0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(15, 0), 0x00FF00FFu);
  EXPECT_EQ(PixelAt(3, 12), 0x0000FFFFu);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 3u);
}

// The camera of the hydrogen scene, through D3DX: row vectors, left-handed, depth 0..1.
TEST_F(PointsEffectTest, CameraMatricesPutWorldPointsWhereD3dxProjectsThem) {
  const D3DXMATRIX worldViewProjection = SetPerspectiveCamera();

  // Given in world space, on both sides of the origin along each axis.
  const D3DXVECTOR3 points[] = {
      {0.1f, 0.1f, 0.1f}, {1.3f, 0.2f, 0.1f}, {-0.8f, -1.1f, 0.6f}, {0.4f, 1.5f, -1.2f}};
  for (const D3DXVECTOR3& point : points) {
    D3DXVECTOR3 ndc;
    D3DXVec3TransformCoord(&ndc, &point, &worldViewProjection);
    // Maps -1..1 to 0..16: x = 0.3 gives 1.3 * 0.5 * 16 = 10.4, which is column 10.
    const float column = (ndc.x + 1) * 0.5f * kWidth;
    // y points up in clip space while rows count downwards, hence the subtraction.
    const float row = (1 - ndc.y) * 0.5f * kHeight;
    // Only points clear of a pixel's edge predict one pixel unambiguously.
    ASSERT_GT(std::fabs(column - std::round(column)), 0.05f);
    // Measures the distance to the nearest whole number, which is a pixel edge: 10.4 is 0.4 away
    // and passes, 10.02 would be refused.
    ASSERT_GT(std::fabs(row - std::round(row)), 0.05f);
    // Removes the previous point, so that the count of one below speaks for this point alone.
    ClearTargets();
    Draw("Render", {{{point.x, point.y, point.z, 1}, kGreen}});
    EXPECT_EQ(PixelAt(static_cast<UINT>(column), static_cast<UINT>(row)), 0x00FF00FFu)
        << "point (" << point.x << ", " << point.y << ", " << point.z << ")";
    EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
  }
}

TEST_F(PointsEffectTest, MeshColourModulatesTheVertexColour) {
  const float tint[4] = {0.5f, 1.0f, 0.25f, 1.0f};
  effect_->GetVariableByName("vMeshColor")->AsVector()->SetFloatVector(tint);
  // Channel by channel, 1 * 0.5, 0.5 * 1 and 1 * 0.25 give the expected 0.5, 0.5 and 0.25.
  Draw("Render", {AtPixel(5, 5, {1, 0.5f, 1, 1})});
  EXPECT_TRUE(ColourNear(PixelAt(5, 5), {0.5f, 0.5f, 0.25f, 1}));
}

TEST_F(PointsEffectTest, ValuesSetBetweenFramesReachTheNextFrame) {
  Draw("Render", {AtPixel(5, 5, kRed)});
  D3DXMATRIX shift;
  // Clip space is 2 wide over 16 pixels, so one pixel is 0.125.
  D3DXMatrixTranslation(&shift, 2.0f / kWidth, 0, 0);  // one pixel to the right
  // View and Projection are still the identity from SetUp, so World alone moves the point.
  effect_->GetVariableByName("World")->AsMatrix()->SetMatrix(shift);
  ClearTargets();
  Draw("Render", {AtPixel(5, 5, kRed)});
  EXPECT_EQ(PixelAt(6, 5), 0xFF0000FFu);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
}

// On a renderer without clip control the effect maps clip-space z into GL's range itself:
// the depth test and the near plane behave as Direct3D's (0..1) all the same.
class PointsWithoutClipControlTest : public PointsEffectTest {
 protected:
  // Done in this hook and not in the test body, because by then the effect has already been
  // created.
  void PrepareDevice() override { UseGlDepthRange(device()); }
};

TEST_F(PointsWithoutClipControlTest, DepthAndTheNearPlaneAreDirect3Ds) {
  // Without this check the test could pass on a device that still has the 0..1 range, and prove
  // nothing about the mapping.
  ASSERT_FALSE(GlDepthIsZeroToOne(device()));
  // The nearer point comes first at (4, 4) and last at (9, 9), so drawing order cannot explain the
  // result. The blue points test the near plane: mapped by 2z - 1, -0.1 becomes -1.2 and is
  // clipped, while 0.05 becomes -0.9 and stays. Unmapped, -0.1 would lie inside GL's range and be
  // drawn.
  Draw("Render", {AtPixel(4, 4, kRed, 0.3f), AtPixel(4, 4, kGreen, 0.6f),
                  AtPixel(9, 9, kGreen, 0.6f), AtPixel(9, 9, kRed, 0.3f),
                  AtPixel(2, 12, kBlue, -0.1f), AtPixel(12, 2, kBlue, 0.05f)});
  EXPECT_EQ(PixelAt(4, 4), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(9, 9), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(2, 12), kOpaqueBlack) << "in front of the near plane (z < 0): clipped";
  EXPECT_EQ(PixelAt(12, 2), 0x0000FFFFu) << "just behind it";
}

TEST_F(PointsEffectTest, DefaultDepthTestKeepsTheNearerPoint) {
  Draw("Render", {AtPixel(4, 4, kRed, 0.3f), AtPixel(4, 4, kGreen, 0.6f),
                  AtPixel(9, 9, kGreen, 0.6f), AtPixel(9, 9, kRed, 0.3f)});
  EXPECT_EQ(PixelAt(4, 4), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(9, 9), 0xFF0000FFu);
}

TEST_F(PointsEffectTest, DepthDisabledByThePassDrawsInOrder) {
  // Green is farther away but drawn later, so it wins only if depth is not tested.
  Draw("DepthOff", {AtPixel(4, 4, kRed, 0.3f), AtPixel(4, 4, kGreen, 0.6f)});
  EXPECT_EQ(PixelAt(4, 4), 0x00FF00FFu);
}

TEST_F(PointsEffectTest, DepthFunctionGreaterKeepsTheFartherPoint) {
  // With a greater-than test the buffer has to start at 0; against a depth of 1 no point could
  // pass.
  device()->ClearDepthStencilView(headless_->DepthStencilView(), D3D10_CLEAR_DEPTH, 0.0f, 0);
  // Green passes with 0.6 > 0, then red fails because 0.3 is not greater than 0.6.
  Draw("DepthReversed", {AtPixel(4, 4, kGreen, 0.6f), AtPixel(4, 4, kRed, 0.3f)});
  EXPECT_EQ(PixelAt(4, 4), 0x00FF00FFu);
}

// Direct3D clips depth to 0..1 of w, not GL's -1..1.
TEST_F(PointsEffectTest, PointsOutsideDepthZeroToOneAreClipped) {
  // With the depth test off, a missing point can only have been clipped. The red point at -0.05
  // would survive GL's own range.
  Draw("DepthOff", {AtPixel(1, 1, kRed, -0.05f), AtPixel(2, 1, kRed, 0.05f),
                    AtPixel(3, 1, kRed, 0.95f), AtPixel(4, 1, kRed, 1.05f)});
  EXPECT_EQ(PixelAt(1, 1), kOpaqueBlack);
  EXPECT_EQ(PixelAt(2, 1), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(3, 1), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(4, 1), kOpaqueBlack);
}

TEST_F(PointsEffectTest, AdditiveBlendAddsToTheBackground) {
  ClearTargets({0.25f, 0.25f, 0.25f, 1});
  // One pass is applied by hand, since drawing the whole technique would also run the plain pass,
  // which overwrites the sum.
  ID3D10EffectPass* additive =
      effect_->GetTechniqueByName("AdditiveThenPlain")->GetPassByName("Additive");
  BindLayoutFor(additive);
  BindPoints({AtPixel(7, 7, {0.5f, 0, 0.25f, 0})});
  ASSERT_EQ(additive->Apply(0), S_OK);
  device()->Draw(1, 0);
  // The background of 0.25 is added to each colour channel: 0.5, 0 and 0.25 become 0.75, 0.25 and
  // 0.5.
  EXPECT_TRUE(ColourNear(PixelAt(7, 7), {0.75f, 0.25f, 0.5f, 1}));
}

TEST_F(PointsEffectTest, TechniqueWithTwoPassesDrawsEveryPointTwice) {
  Draw("AdditiveTwice",
       {AtPixel(2, 3, {0.25f, 0.125f, 0.375f, 0.25f}), AtPixel(12, 13, {0.125f, 0, 0, 0})});
  // Two additions onto black double each colour channel, for example 0.375 to 0.75.
  EXPECT_TRUE(ColourNear(PixelAt(2, 3), {0.5f, 0.25f, 0.75f, 1}));
  EXPECT_TRUE(ColourNear(PixelAt(12, 13), {0.25f, 0, 0, 1}));
}

TEST_F(PointsEffectTest, StatesAPassDoesNotSetAreTheDefaultsAgain) {
  // The second pass sets no blend and no depth state: it overwrites, and tests depth.
  ClearTargets({0, 0, 0.5f, 1});
  Draw("AdditiveThenPlain", {AtPixel(6, 6, {0.25f, 0.5f, 0, 1})});
  // Blue tells the passes apart: the additive one leaves the background's 0.5, and only
  // overwriting brings it to 0. Blending left on would also double red to 0.5.
  EXPECT_TRUE(ColourNear(PixelAt(6, 6), {0.25f, 0.5f, 0, 1}));
  // AtPixel placed the earlier point at its default z of 0.5, so red at 0.7 is rejected only if
  // the plain pass wrote its depth.
  Draw("Render", {AtPixel(6, 6, kRed, 0.7f)});
  EXPECT_TRUE(ColourNear(PixelAt(6, 6), {0.25f, 0.5f, 0, 1})) << "depth writes of the plain pass";
}

TEST_F(PointsEffectTest, ApplyOnAnInvalidPassFailsAndChangesNothing) {
  // Looking up an unknown name still gives an object that can be called, so the failure shows up
  // in Apply and not as a null pointer.
  ID3D10EffectPass* absent = effect_->GetTechniqueByName("Absent")->GetPassByIndex(0);
  EXPECT_LT(absent->Apply(0), 0);
  ID3D10EffectPass* beyond = effect_->GetTechniqueByName("Render")->GetPassByIndex(1);
  EXPECT_LT(beyond->Apply(0), 0);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);
}

TEST_F(EffectTest, AnEffectWithoutMeshColourIgnoresTheColour) {
  ASSERT_NE(LoadEffect("no_mesh_colour.fx"), nullptr);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  for (const char* name : {"World", "View", "Projection"}) {
    ASSERT_EQ(effect_->GetVariableByName(name)->AsMatrix()->SetMatrix(identity), S_OK);
  }
  // All zero, so a colour that did reach the shader would turn the blue point black.
  const float tint[4] = {0, 0, 0, 0};
  // The variable is absent from this effect, yet the lookup and AsVector can be chained; IsValid
  // tells the difference.
  ID3D10EffectVectorVariable* meshColor = effect_->GetVariableByName("vMeshColor")->AsVector();
  EXPECT_FALSE(meshColor->IsValid());
  EXPECT_LT(meshColor->SetFloatVector(tint), 0);
  DrawWithTechnique(effect_->GetTechniqueByName("Render2"), {{ClipPositionOfPixel(8, 8), kBlue}});
  EXPECT_EQ(PixelAt(8, 8), 0x0000FFFFu);
}

TEST_F(EffectTest, MacrosOfTheCreationCallReachTheShaders) {
  // The pair of nulls ends the list.
  const D3D10_SHADER_MACRO red[] = {{"POINT_COLOUR", "float4(1, 0, 0, 1)"}, {nullptr, nullptr}};
  ASSERT_NE(LoadEffect("defines.fx", red), nullptr);
  // The vertex is green, but red is expected here and blue after the load without macros, so
  // neither result can come from the vertex colour.
  DrawWithTechnique(effect_->GetTechniqueByName("Render"), {{ClipPositionOfPixel(1, 2), kGreen}});
  EXPECT_EQ(PixelAt(1, 2), 0xFF0000FFu);

  ASSERT_NE(LoadEffect("defines.fx"), nullptr);
  ClearTargets();
  DrawWithTechnique(effect_->GetTechniqueByName("Render"), {{ClipPositionOfPixel(1, 2), kGreen}});
  EXPECT_EQ(PixelAt(1, 2), 0x0000FFFFu);
}

// Adds a small texture and its view to the fixture; the tests bind the view to txDiffuse
// themselves.
class TexturedEffectTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ASSERT_NE(LoadEffect("textured.fx"), nullptr);
    // 2 x 2 texels, top row first: red, green / blue, white.
    const std::uint8_t texels[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                     0,   0, 255, 255, 255, 255, 255, 255};
    const D3D10_TEXTURE2D_DESC desc{2,
                                    2,
                                    1,
                                    1,
                                    DXGI_FORMAT_R8G8B8A8_UNORM,
                                    {1, 0},
                                    D3D10_USAGE_DEFAULT,
                                    D3D10_BIND_SHADER_RESOURCE,
                                    0,
                                    0};
    // The row pitch is 8 bytes, two texels of four bytes; the slice pitch has no meaning for a 2D
    // texture.
    const D3D10_SUBRESOURCE_DATA data{texels, 8, 0};
    ASSERT_EQ(device()->CreateTexture2D(&desc, &data, &texture_), S_OK);
    ASSERT_EQ(device()->CreateShaderResourceView(texture_, nullptr, &view_), S_OK);
  }

  void TearDown() override {
    // The test's own references go before the base TearDown, which finishes the fixture.
    SafeRelease(view_);
    SafeRelease(texture_);
    EffectTest::TearDown();
  }

  ID3D10Texture2D* texture_ = nullptr;
  ID3D10ShaderResourceView* view_ = nullptr;
};

TEST_F(TexturedEffectTest, SampledTextureThroughTheSamplerStateOfTheEffect) {
  ID3D10EffectShaderResourceVariable* diffuse =
      effect_->GetVariableByName("txDiffuse")->AsShaderResource();
  ASSERT_TRUE(diffuse->IsValid());
  ASSERT_EQ(diffuse->SetResource(view_), S_OK);
  // (0.75, 0.25) is the top-right texel.
  DrawWithTechnique(effect_->GetTechniqueByName("Sampled"),
                    {{ClipPositionOfPixel(3, 3), {1, 1, 1, 1}}});
  EXPECT_EQ(PixelAt(3, 3), 0x00FF00FFu);
}

TEST_F(TexturedEffectTest, LoadedTexelNeedsNoSamplerState) {
  effect_->GetVariableByName("txDiffuse")->AsShaderResource()->SetResource(view_);
  // Texel (0, 1): left column, bottom row.
  DrawWithTechnique(effect_->GetTechniqueByName("Loaded"),
                    {{ClipPositionOfPixel(3, 3), {1, 0.5f, 1, 1}}});
  EXPECT_TRUE(ColourNear(PixelAt(3, 3), {0, 0, 1, 1}));
}

TEST_F(TexturedEffectTest, TheEffectHoldsTheViewUntilItLetsGo) {
  ID3D10EffectShaderResourceVariable* diffuse =
      effect_->GetVariableByName("txDiffuse")->AsShaderResource();
  ASSERT_EQ(diffuse->SetResource(view_), S_OK);
  ID3D10ShaderResourceView* bound = nullptr;
  ASSERT_EQ(diffuse->GetResource(&bound), S_OK);
  EXPECT_EQ(bound, view_);
  // GetResource hands out a reference of its own, which the caller has to release.
  SafeRelease(bound);
  ASSERT_EQ(diffuse->SetResource(nullptr), S_OK);
  ASSERT_EQ(diffuse->GetResource(&bound), S_OK);
  EXPECT_EQ(bound, nullptr);
}

}  // namespace
