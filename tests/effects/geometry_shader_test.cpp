// Geometry shaders in effects, drawn on the headless device: a point becomes a sprite
// centred where the plain pass puts the point, lines and triangles come out of streams with
// their strips restarted, and the geometry stage reads system values, constants and
// textures as the other stages do.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "effect_fixture.h"
#include "platform/d3dx10/d3dx_math.h"

namespace {

constexpr std::uint32_t kOpaqueBlack = 0x000000FF;
// The hues of the two signs of the wave function, as the shipped effect keeps them.
constexpr std::array<float, 4> kPositive{0.8f, 0.2f, 1.0f, 1.0f};
constexpr std::array<float, 4> kNegative{0.2f, 1.0f, 0.8f, 1.0f};

class GeometryShaderTest : public EffectTest {
 protected:
  void LoadWithIdentityMatrices(const char* fixture) {
    ASSERT_NE(LoadEffect(fixture), nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetMatrices(identity, identity, identity);
  }

  // Every pixel that is not background, as (x, y).
  std::vector<std::pair<UINT, UINT>> LitPixels() {
    std::vector<std::pair<UINT, UINT>> lit;
    for (UINT y = 0; y < kHeight; ++y) {
      for (UINT x = 0; x < kWidth; ++x) {
        if (PixelAt(x, y) != kOpaqueBlack) lit.emplace_back(x, y);
      }
    }
    return lit;
  }
};

// The sprite's side is 3 pixels; its left column is drawn at half strength by the pixel
// shader, which reads the corner coordinates the geometry shader wrote.
TEST_F(GeometryShaderTest, PointBecomesASpriteCentredWhereThePlainPassPutsIt) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("sprite.fx"));
  SetPerspectiveCamera();

  const std::pair<D3DXVECTOR3, std::array<float, 4>> points[] = {
      {{0.1f, 0.1f, 0.1f}, kPositive}, {{-0.8f, -1.1f, 0.6f}, kNegative}};
  for (const auto& [point, color] : points) {
    const PointVertex vertex{{point.x, point.y, point.z, 1}, color};
    ClearTargets();
    Draw("Plain", {vertex});
    const auto plain = LitPixels();
    ASSERT_EQ(plain.size(), 1u);
    const auto [centreX, centreY] = plain[0];
    ASSERT_TRUE(centreX >= 1 && centreX + 1 < kWidth && centreY >= 1 && centreY + 1 < kHeight);

    ClearTargets();
    Draw("Sprites", {vertex});
    EXPECT_EQ(LitPixels().size(), 9u);
    for (UINT y = centreY - 1; y <= centreY + 1; ++y) {
      for (UINT x = centreX - 1; x <= centreX + 1; ++x) {
        const float strength = x == centreX - 1 ? 0.5f : 1.0f;
        EXPECT_TRUE(ColourNear(PixelAt(x, y), {color[0] * strength, color[1] * strength,
                                               color[2] * strength, color[3] * strength}))
            << "pixel (" << x << ", " << y << ") of the sprite at (" << centreX << ", "
            << centreY << ")";
      }
    }
  }
}

// The size lives in the constant buffer the vertex shader reads as well.
TEST_F(GeometryShaderTest, SpriteSizeComesFromTheSharedConstantBuffer) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("sprite.fx"));
  effect_->GetVariableByName("halfSizePixels")->AsScalar()->SetFloat(2.5f);
  const float dim[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  effect_->GetVariableByName("vMeshColor")->AsVector()->SetFloatVector(dim);
  Draw("Sprites", {AtPixel(7, 7, {1, 1, 1, 1})});
  const auto lit = LitPixels();
  EXPECT_EQ(lit.size(), 25u);
  EXPECT_EQ(lit.front(), std::make_pair(5u, 5u));
  EXPECT_EQ(lit.back(), std::make_pair(9u, 9u));
  EXPECT_TRUE(ColourNear(PixelAt(7, 7), {0.5f, 0.5f, 0.5f, 1.0f}));
}

// Two lines of a line stream, with the strip restarted between them: a third line would
// join the end of the first to the start of the second, off the cross.
TEST_F(GeometryShaderTest, LineStreamDrawsTwoSeparateLines) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  Draw("Crosses", {AtPixel(8, 8, {0, 1, 0, 1})});
  for (const auto& [x, y] : LitPixels()) {
    EXPECT_TRUE(x == 8 || y == 8) << "pixel (" << x << ", " << y << ") is off the cross";
  }
  for (UINT i = 6; i <= 10; ++i) {
    EXPECT_EQ(PixelAt(i, 8), 0x00FF00FFu) << "row 8, column " << i;
    EXPECT_EQ(PixelAt(8, i), 0x00FF00FFu) << "column 8, row " << i;
  }
}

// A triangle and its mirror image, each in the colour the geometry shader sampled from a
// texture; the restart keeps the strip from joining them across the middle.
TEST_F(GeometryShaderTest, TriangleStreamDrawsTheTriangleAndItsMirrorImage) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  // One row of two texels: red, green.
  const std::uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
  const D3D10_TEXTURE2D_DESC desc{2, 1, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0},
                                  D3D10_USAGE_DEFAULT, D3D10_BIND_SHADER_RESOURCE, 0, 0};
  const D3D10_SUBRESOURCE_DATA data{texels, 8, 0};
  ID3D10Texture2D* texture = nullptr;
  ID3D10ShaderResourceView* view = nullptr;
  ASSERT_EQ(device()->CreateTexture2D(&desc, &data, &texture), S_OK);
  ASSERT_EQ(device()->CreateShaderResourceView(texture, nullptr, &view), S_OK);
  effect_->GetVariableByName("txRamp")->AsShaderResource()->SetResource(view);

  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  Draw("Mirrored", {{{-0.875f, -0.5f, 0.5f, 1}, {1, 1, 1, 1}},
                    {{-0.875f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},
                    {{-0.25f, 0.0f, 0.5f, 1}, {1, 1, 1, 1}}});
  EXPECT_EQ(PixelAt(3, 8), 0xFF0000FFu);   // inside the triangle
  EXPECT_EQ(PixelAt(12, 8), 0x00FF00FFu);  // inside its mirror image
  EXPECT_EQ(PixelAt(8, 8), kOpaqueBlack);  // between them
  EXPECT_EQ(PixelAt(3, 1), kOpaqueBlack);
  effect_->GetVariableByName("txRamp")->AsShaderResource()->SetResource(nullptr);
  SafeRelease(view);
  SafeRelease(texture);
}

// Lines in, points out: only the four end points are drawn.
TEST_F(GeometryShaderTest, LineInputBecomesItsEndPoints) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_LINELIST);
  Draw("LineEnds", {AtPixel(1, 1, {1, 0, 0, 1}), AtPixel(14, 1, {1, 0, 0, 1}),
                    AtPixel(2, 13, {0, 0, 1, 1}), AtPixel(13, 10, {0, 0, 1, 1})});
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<UINT, UINT>>{{1, 1}, {14, 1}, {13, 10}, {2, 13}}));
  EXPECT_EQ(PixelAt(2, 13), 0x0000FFFFu);
}

TEST_F(GeometryShaderTest, LineWithAdjacencyReachesTheShaderWithItsNeighbours) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_LINELIST_ADJ);
  Draw("OwnLineEnds", {AtPixel(1, 1, {1, 0, 0, 1}), AtPixel(4, 4, {0, 1, 0, 1}),
                       AtPixel(9, 9, {0, 1, 0, 1}), AtPixel(14, 14, {1, 0, 0, 1})});
  EXPECT_EQ(LitPixels(), (std::vector<std::pair<UINT, UINT>>{{4, 4}, {9, 9}}));
}

// Direct3D draws nothing when the topology does not give the geometry shader its
// primitive; the device says so once instead of leaving a GL error.
TEST_F(GeometryShaderTest, TopologyThatDoesNotFeedTheGeometryShaderDrawsNothingAndSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  const std::vector<PointVertex> triangle{AtPixel(1, 1, {1, 1, 1, 1}),
                                          AtPixel(14, 1, {1, 1, 1, 1}),
                                          AtPixel(1, 14, {1, 1, 1, 1})};
  ::testing::internal::CaptureStderr();
  Draw("Mirrored", triangle);  // the fixture's topology is a point list
  Draw("Mirrored", triangle);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stderrText,
            "d3d10: Draw: the geometry shader takes triangles but the primitive topology gives "
            "points, so nothing is drawn (reported once)\n");
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);

  // The pass without a geometry shader draws the same points.
  Draw("Plain", triangle);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 3u);
}

TEST_F(GeometryShaderTest, ReadsThePrimitiveNumber) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("geometry.fx"));
  Draw("Numbers", {AtPixel(2, 2, {0, 1, 0, 1}), AtPixel(5, 2, {0, 1, 0, 1}),
                   AtPixel(9, 2, {0, 1, 0, 1})});
  EXPECT_EQ(PixelAt(2, 2), 0x00FF00FFu);
  EXPECT_EQ(PixelAt(5, 2), 0x01FF00FFu);
  EXPECT_EQ(PixelAt(9, 2), 0x02FF00FFu);
}

// The pass's input signature is the vertex shader's, whatever the geometry shader reads.
TEST_F(GeometryShaderTest, InputSignatureIsTheVertexShaders) {
  ASSERT_NO_FATAL_FAILURE(LoadWithIdentityMatrices("sprite.fx"));
  ID3D10EffectPass* pass = effect_->GetTechniqueByName("Sprites")->GetPassByIndex(0);
  D3D10_PASS_DESC withGeometry{};
  D3D10_PASS_DESC plain{};
  ASSERT_EQ(pass->GetDesc(&withGeometry), S_OK);
  ASSERT_EQ(effect_->GetTechniqueByName("Plain")->GetPassByIndex(0)->GetDesc(&plain), S_OK);
  ASSERT_EQ(withGeometry.IAInputSignatureSize, plain.IAInputSignatureSize);
  EXPECT_EQ(std::memcmp(withGeometry.pIAInputSignature, plain.pIAInputSignature,
                        plain.IAInputSignatureSize),
            0);
}

}  // namespace
