// SetMatrix takes a Direct3D (row-vector) matrix, and the shader sees that matrix whatever
// packing its HLSL declares: default column-major, row_major, and non-square shapes.
#include "effect_fixture.h"
#include "platform/d3dx10/d3dx_math.h"

namespace {

// Affine, with every entry of the upper 3 x 4 block different, so that a transposed or
// shifted upload lands the point elsewhere.
const D3DXMATRIX kGeneral(0.5f, 0.1f, 0.0f, 0.0f,   //
                          -0.2f, 0.4f, 0.0f, 0.0f,  //
                          0.0f, 0.0f, 1.0f, 0.0f,   //
                          0.3f, -0.45f, 0.25f, 1.0f);

class MatrixEffectTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ASSERT_NE(LoadEffect("matrices.fx"), nullptr);
  }
};

class PackingTest : public MatrixEffectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackingTest, PointIsTransformedAsARowVectorTimesTheMatrix) {
  const char* name = GetParam();
  ASSERT_EQ(effect_->GetVariableByName(name)->AsMatrix()->SetMatrix(kGeneral), S_OK);
  const std::array<float, 4> start = ClipPositionOfPixel(4, 9);
  const D3DXVECTOR3 point(start[0], start[1], start[2]);
  D3DXVECTOR3 moved;
  D3DXVec3TransformCoord(&moved, &point, &kGeneral);
  const UINT column = static_cast<UINT>((moved.x + 1) * 0.5f * kWidth);
  const UINT row = static_cast<UINT>((1 - moved.y) * 0.5f * kHeight);
  ASSERT_NE(column * 100 + row, 4u * 100 + 9u) << "the matrix must move the point";

  DrawWithTechnique(effect_->GetTechniqueByName(name), {{start, {1, 1, 0, 1}}});
  EXPECT_EQ(PixelAt(column, row), 0xFFFF00FFu)
      << name << " should land at (" << column << ", " << row << ")";
  EXPECT_EQ(CountPixelsOtherThan(0x000000FF), 1u);
}

TEST_P(PackingTest, GetMatrixGivesBackWhatWasSet) {
  ID3D10EffectMatrixVariable* matrix = effect_->GetVariableByName(GetParam())->AsMatrix();
  ASSERT_EQ(matrix->SetMatrix(kGeneral), S_OK);
  D3DXMATRIX back;
  ASSERT_EQ(matrix->GetMatrix(back), S_OK);
  EXPECT_EQ(back, kGeneral);
}

INSTANTIATE_TEST_SUITE_P(DefaultAndRowMajor, PackingTest,
                         ::testing::Values("Standard", "RowMajor"));

struct ShapeCase {
  const char* name;
  std::array<float, 4> color;     // what goes through the matrix
  std::array<float, 4> expected;  // the colour that comes out
};

class ShapeTest : public MatrixEffectTest, public ::testing::WithParamInterface<ShapeCase> {};

// A smaller matrix takes the top-left part of the 4 x 4 one given to SetMatrix.
TEST_P(ShapeTest, NonSquareMatrixTakesItsPartOfTheGivenMatrix) {
  const ShapeCase& shape = GetParam();
  const D3DXMATRIX given(0.1f, 0.2f, 0.3f, 0.4f,  //
                         0.5f, 0.6f, 0.7f, 0.8f,  //
                         0.2f, 0.1f, 0.0f, 0.9f,  //
                         0.9f, 0.9f, 0.9f, 0.9f);
  ASSERT_EQ(effect_->GetVariableByName(shape.name)->AsMatrix()->SetMatrix(given), S_OK);
  DrawWithTechnique(effect_->GetTechniqueByName(shape.name),
                    {{ClipPositionOfPixel(2, 2), shape.color}});
  EXPECT_TRUE(ColourNear(PixelAt(2, 2), shape.expected, 2)) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        // float4x3: (r, g, b, a) times rows 0..3, columns 0..2.
        ShapeCase{"Narrow", {1, 0.5f, 0, 0}, {0.1f + 0.25f, 0.2f + 0.3f, 0.3f + 0.35f, 1}},
        ShapeCase{"Narrow", {0, 0, 0, 0.5f}, {0.45f, 0.45f, 0.45f, 1}},
        // row_major float3x4: (r, g, b) times rows 0..2, the first three columns shown.
        ShapeCase{"Wide", {0, 0.5f, 1, 0}, {0.25f + 0.2f, 0.3f + 0.1f, 0.35f, 1}},
        ShapeCase{"Wide", {1, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 1}}));

}  // namespace
