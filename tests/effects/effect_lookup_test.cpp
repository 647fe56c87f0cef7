// Techniques, passes and variables by name and index; handles of absent names accept and
// ignore values; pass descriptions and the input signature they carry.
#include <cstring>

#include "effect_fixture.h"
#include "platform/d3d10/input_signature.h"
#include "platform/d3dx10/d3dx_math.h"

namespace {

// Lookups on effects are checked through the handles they return: a name or index that does not
// exist gives a non-null handle that reports itself invalid, and calls on it fail without touching
// the caller's data. Tests on this class share points.fx, loaded afresh for each of them, while
// those on plain EffectTest bring their own source or fixture. Values are then set and read back,
// to show which conversions and initial values hold.
class LookupTest : public EffectTest {
 protected:
  void SetUp() override {
    // The base class has to run first, because loading an effect needs its device.
    EffectTest::SetUp();
    ASSERT_NE(LoadEffect("points.fx"), nullptr);
  }
};

TEST_F(LookupTest, TechniquesByNameAndIndexInSourceOrder) {
  const char* names[] = {"Render", "AdditiveTwice", "AdditiveThenPlain", "DepthOff",
                         "DepthReversed"};
  const UINT passes[] = {1, 2, 2, 1, 1};
  for (UINT i = 0; i < 5; ++i) {
    ID3D10EffectTechnique* technique = effect_->GetTechniqueByName(names[i]);
    ASSERT_TRUE(technique->IsValid()) << names[i];
    // Compares pointers, so both lookups must hand out the same object, not merely equal
    // descriptions.
    EXPECT_EQ(effect_->GetTechniqueByIndex(i), technique);
    D3D10_TECHNIQUE_DESC desc{};
    ASSERT_EQ(technique->GetDesc(&desc), S_OK);
    EXPECT_STREQ(desc.Name, names[i]);
    EXPECT_EQ(desc.Passes, passes[i]) << names[i];
  }
  // One past the last technique: the call still returns an object that IsValid can be asked on.
  EXPECT_FALSE(effect_->GetTechniqueByIndex(5)->IsValid());
}

TEST_F(LookupTest, PassesByIndexAndName) {
  ID3D10EffectTechnique* technique = effect_->GetTechniqueByName("AdditiveTwice");
  EXPECT_EQ(technique->GetPassByName("First"), technique->GetPassByIndex(0));
  EXPECT_EQ(technique->GetPassByName("Second"), technique->GetPassByIndex(1));
  D3D10_PASS_DESC desc{};
  ASSERT_EQ(technique->GetPassByIndex(1)->GetDesc(&desc), S_OK);
  EXPECT_STREQ(desc.Name, "Second");
  EXPECT_FALSE(technique->GetPassByName("Third")->IsValid());
  EXPECT_FALSE(technique->GetPassByIndex(2)->IsValid());
}

TEST_F(LookupTest, AbsentTechniqueAndItsPassesAreInvalidAndFailCleanly) {
  ID3D10EffectTechnique* absent = effect_->GetTechniqueByName("Render3");
  EXPECT_FALSE(absent->IsValid());
  // Filled with recognisable values, so that a failing GetDesc that wrote anything would show.
  D3D10_TECHNIQUE_DESC techniqueDesc{"untouched", 7, 7};
  EXPECT_LT(absent->GetDesc(&techniqueDesc), 0);
  EXPECT_STREQ(techniqueDesc.Name, "untouched");
  EXPECT_EQ(techniqueDesc.Passes, 7u);
  // The invalid technique still hands out a pass, which lets a chain of calls run to its end
  // without null checks and fail at the last step.
  ID3D10EffectPass* pass = absent->GetPassByIndex(0);
  EXPECT_FALSE(pass->IsValid());
  D3D10_PASS_DESC passDesc{};
  passDesc.IAInputSignatureSize = 99;
  EXPECT_LT(pass->GetDesc(&passDesc), 0);
  EXPECT_EQ(passDesc.IAInputSignatureSize, 99u);
  EXPECT_LT(pass->Apply(0), 0);
  EXPECT_FALSE(effect_->GetTechniqueByName(nullptr)->IsValid());
}

TEST_F(LookupTest, PassSignatureListsTheVertexShaderInputs) {
  D3D10_PASS_DESC desc{};
  ASSERT_EQ(effect_->GetTechniqueByName("Render")->GetPassByIndex(0)->GetDesc(&desc), S_OK);
  // The signature is one header followed directly by its elements, so two inputs fix the size
  // exactly. This is fatal on failure because the copies below read that many bytes.
  ASSERT_EQ(desc.IAInputSignatureSize,
            sizeof(InputSignatureHeader) + 2 * sizeof(InputSignatureElement));
  InputSignatureHeader header;
  // Copied out rather than cast, since the signature is a plain run of bytes with no promise of
  // alignment for these structs.
  std::memcpy(&header, desc.pIAInputSignature, sizeof header);
  EXPECT_EQ(header.magic, InputSignatureHeader::kMagic);
  ASSERT_EQ(header.elementCount, 2u);
  const char* semantics[] = {"POSITION", "COLOR"};
  for (int i = 0; i < 2; ++i) {
    InputSignatureElement element;
    // Element i starts after the header and i whole elements, so the second lies one element size
    // beyond the first.
    std::memcpy(&element, desc.pIAInputSignature + sizeof header + i * sizeof element,
                sizeof element);
    EXPECT_STREQ(element.semanticName, semantics[i]);
    EXPECT_EQ(element.semanticIndex, 0u);
    EXPECT_EQ(element.componentCount, 4u);
    EXPECT_EQ(element.componentType, SignatureComponentType::Float32);
  }
  EXPECT_EQ(desc.SampleMask, 0xFFFFFFFFu);
  EXPECT_EQ(desc.StencilRef, 0u);
}

TEST_F(LookupTest, LayoutWithoutAnElementTheShaderReadsIsRefused) {
  D3D10_PASS_DESC desc{};
  ASSERT_EQ(effect_->GetTechniqueByName("Render")->GetPassByIndex(0)->GetDesc(&desc), S_OK);
  ID3D10InputLayout* layout = nullptr;
  // A count of 1 offers only POSITION, while the vertex shader also reads COLOR.
  EXPECT_LT(device()->CreateInputLayout(kPointElements, 1, desc.pIAInputSignature,
                                        desc.IAInputSignatureSize, &layout),
            0);
  EXPECT_EQ(layout, nullptr);
  // The second element has the right format and offset but the wrong semantic, which shows that
  // inputs are matched by name and not by their place in the array.
  const D3D10_INPUT_ELEMENT_DESC misnamed[2] = {
      kPointElements[0],
      {"TEXCOORD", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0}};
  EXPECT_LT(device()->CreateInputLayout(misnamed, 2, desc.pIAInputSignature,
                                        desc.IAInputSignatureSize, &layout),
            0);
  EXPECT_EQ(layout, nullptr);
}

TEST_F(LookupTest, VariablesHaveTheTypedFormOfTheirDeclaration) {
  EXPECT_TRUE(effect_->GetVariableByName("World")->AsMatrix()->IsValid());
  EXPECT_TRUE(effect_->GetVariableByName("vMeshColor")->AsVector()->IsValid());
  // Declared and never read by a shader: still there.
  EXPECT_TRUE(effect_->GetVariableByName("txDiffuse")->AsShaderResource()->IsValid());
  // A conversion that does not fit gives an invalid handle.
  EXPECT_FALSE(effect_->GetVariableByName("World")->AsVector()->IsValid());
  // The conversions are checked in both directions between matrix and vector, so neither passes
  // for the other merely because both hold floats.
  EXPECT_FALSE(effect_->GetVariableByName("vMeshColor")->AsMatrix()->IsValid());
  EXPECT_FALSE(effect_->GetVariableByName("txDiffuse")->AsScalar()->IsValid());
  EXPECT_FALSE(effect_->GetVariableByName("World")->AsShaderResource()->IsValid());
  // Names are case-sensitive, as in HLSL.
  EXPECT_FALSE(effect_->GetVariableByName("world")->IsValid());
}

TEST_F(LookupTest, AbsentVariableAcceptsAndIgnoresEveryValue) {
  ID3D10EffectVariable* absent = effect_->GetVariableByName("vOutlineColor");
  ASSERT_NE(absent, nullptr);
  EXPECT_FALSE(absent->IsValid());
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  const float four[4] = {1, 2, 3, 4};
  // A setter on an absent variable reports failure through its result alone, so callers that
  // ignore the result can set optional variables freely.
  EXPECT_LT(absent->AsMatrix()->SetMatrix(identity), 0);
  EXPECT_LT(absent->AsVector()->SetFloatVector(four), 0);
  EXPECT_LT(absent->AsScalar()->SetFloat(1.0f), 0);
  EXPECT_LT(absent->AsScalar()->SetInt(1), 0);
  EXPECT_LT(absent->AsShaderResource()->SetResource(nullptr), 0);
  // Getters fail without writing.
  float values[16] = {7, 7, 7, 7};
  int integer = 7;
  // The address of a local stands in as a marker value. It is only compared, never used as a view,
  // and shows whether GetResource overwrote the pointer.
  ID3D10ShaderResourceView* view = reinterpret_cast<ID3D10ShaderResourceView*>(&integer);
  EXPECT_LT(absent->AsMatrix()->GetMatrix(values), 0);
  EXPECT_LT(absent->AsVector()->GetFloatVector(values), 0);
  EXPECT_LT(absent->AsScalar()->GetInt(&integer), 0);
  EXPECT_LT(absent->AsShaderResource()->GetResource(&view), 0);
  EXPECT_EQ(values[0], 7.0f);
  EXPECT_EQ(integer, 7);
  EXPECT_EQ(view, reinterpret_cast<ID3D10ShaderResourceView*>(&integer));
  // Conversions of the invalid handle stay invalid.
  EXPECT_FALSE(absent->AsMatrix()->AsVector()->IsValid());
  EXPECT_FALSE(effect_->GetVariableByName(nullptr)->IsValid());
}

TEST_F(LookupTest, VectorValuesRoundTrip) {
  ID3D10EffectVectorVariable* meshColor = effect_->GetVariableByName("vMeshColor")->AsVector();
  const float tint[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  ASSERT_EQ(meshColor->SetFloatVector(tint), S_OK);
  float back[4] = {};
  ASSERT_EQ(meshColor->GetFloatVector(back), S_OK);
  // A bytewise comparison is fair here, because the floats are stored and returned without
  // arithmetic.
  EXPECT_EQ(std::memcmp(back, tint, sizeof tint), 0);
}

TEST_F(LookupTest, InitialValueOfTheSourceHoldsUntilSet) {
  float meshColor[4] = {};
  // Nothing has set the variable at this point, so the ones come from the initialiser in the
  // effect source.
  ASSERT_EQ(effect_->GetVariableByName("vMeshColor")->AsVector()->GetFloatVector(meshColor), S_OK);
  EXPECT_EQ(meshColor[0], 1.0f);
  EXPECT_EQ(meshColor[3], 1.0f);
}

TEST_F(EffectTest, InitialMatricesAreGivenRowByRowWhateverThePacking) {
  // The two matrices have the same initialiser but opposite packing in the constant buffer. The
  // vertex shader multiplies by both, so both are in use.
  const char source[] =
      "float4x4 Standard = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};\n"
      "row_major float4x4 RowMajor = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};\n"
      "float4 VS(float4 p : POSITION) : SV_POSITION { return mul(mul(p, Standard), RowMajor); }\n"
      "float4 PS() : SV_Target { return 1; }\n"
      "technique10 T { pass P {\n"
      "  SetVertexShader(CompileShader(vs_4_0, VS()));\n"
      "  SetPixelShader(CompileShader(ps_4_0, PS())); } }\n";
  // Stored in the fixture's own pointer, so TearDown releases it.
  ASSERT_EQ(D3DX10CreateEffectFromMemory(source, sizeof source - 1, "initial.fx", nullptr, nullptr,
                                         "fx_4_0", 0, 0, device(), nullptr, nullptr, &effect_,
                                         nullptr, nullptr),
            S_OK);
  for (const char* name : {"Standard", "RowMajor"}) {
    D3DXMATRIX matrix;
    ASSERT_EQ(effect_->GetVariableByName(name)->AsMatrix()->GetMatrix(matrix), S_OK);
    // The numbers run along the rows: _12 is 2, _21 is 5, and _43 is 3 * 4 + 3 = 15. A transposed
    // matrix would give 5, 2 and 12 instead.
    EXPECT_EQ(matrix._12, 2.0f) << name;
    EXPECT_EQ(matrix._21, 5.0f) << name;
    EXPECT_EQ(matrix._43, 15.0f) << name;
  }
}

TEST_F(EffectTest, ScalarsConvertToTheirDeclaredType) {
  ASSERT_NE(LoadEffect("packing.fx"), nullptr);
  ID3D10EffectScalarVariable* strength = effect_->GetVariableByName("Strength")->AsScalar();
  ID3D10EffectScalarVariable* count = effect_->GetVariableByName("Count")->AsScalar();
  ASSERT_TRUE(strength->IsValid());
  ASSERT_TRUE(count->IsValid());
  float asFloat = 0;
  int asInt = 0;
  ASSERT_EQ(strength->SetInt(3), S_OK);
  ASSERT_EQ(strength->GetFloat(&asFloat), S_OK);
  EXPECT_EQ(asFloat, 3.0f);
  // The fraction is cut off, not rounded: 2.75 becomes 2, where rounding would give 3.
  ASSERT_EQ(count->SetFloat(2.75f), S_OK);
  ASSERT_EQ(count->GetInt(&asInt), S_OK);
  EXPECT_EQ(asInt, 2);
  // Reading back as a float gives 2.0, which shows that the fraction was lost when the value was
  // set and not when it was read as an integer.
  ASSERT_EQ(count->GetFloat(&asFloat), S_OK);
  EXPECT_EQ(asFloat, 2.0f);
}

TEST_F(EffectTest, TheEffectCountsItsReferences) {
  ASSERT_NE(LoadEffect("points.fx"), nullptr);
  // Creation leaves one reference, so AddRef returns 2 and Release returns 1. The remaining one
  // belongs to the fixture, and a further Release here would leave TearDown with a dead pointer.
  EXPECT_EQ(effect_->AddRef(), 2u);
  EXPECT_EQ(effect_->Release(), 1u);
  EXPECT_TRUE(effect_->IsValid());
}

}  // namespace
