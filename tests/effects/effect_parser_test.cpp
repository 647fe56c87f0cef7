// The parse stage: effect-level syntax read into techniques, passes and state objects,
// blanked out of the HLSL with line numbers kept, errors at their line, and any bytes
// survived.
#include "platform/d3dx10/effect/effect_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Reads in binary mode so that no line ending is translated: the tests compare byte offsets, sizes
// and newline counts with this text. The path is relative, so the tests have to run from the
// directory that holds `fixtures`.
std::string ReadFixture(const std::string& name) {
  std::ifstream file("fixtures/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Everything a test looks at after a parse, held by value because the Diagnostics object ends with
// Parse. `succeeded` is the parser's return value and `recordedAnError` what the diagnostics say;
// they stay separate so that the test on arbitrary bytes can hold one against the other.
// `messages` can be non-empty after a success, since warnings land there too.
struct Parsed {
  bool succeeded;
  bool recordedAnError;
  fx::ParsedEffect effect;
  std::string messages;
};

// Runs the parser on a source held in memory. The name given to the diagnostics is the prefix of
// each expected message, so changing "test.fx" here means changing the whole error table.
Parsed Parse(const std::string& source) {
  fx::Diagnostics diagnostics("test.fx", source);
  Parsed parsed;
  // The diagnostics are read only after ParseEffect returns, when they hold all that the parse
  // recorded.
  parsed.succeeded = fx::ParseEffect(source, diagnostics, parsed.effect);
  parsed.recordedAnError = diagnostics.HasErrors();
  parsed.messages = diagnostics.Text();
  return parsed;
}

TEST(EffectParser, ReadsTechniquesPassesAndTheirShaders) {
  const Parsed parsed = Parse(ReadFixture("points.fx"));
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  const auto& techniques = parsed.effect.techniques;
  ASSERT_EQ(techniques.size(), 5u);
  EXPECT_EQ(techniques[1].name, "AdditiveTwice");
  ASSERT_EQ(techniques[1].passes.size(), 2u);
  const fx::PassSource& second = techniques[1].passes[1];
  EXPECT_EQ(second.name, "Second");
  ASSERT_TRUE(second.vertexShader.has_value());
  EXPECT_EQ(second.vertexShader->profile, "vs_4_0");
  EXPECT_EQ(second.vertexShader->entryPoint, "VS");
  // This is the shader's line within points.fx, so adding or removing lines above that pass in the
  // fixture changes the number expected here.
  EXPECT_EQ(second.vertexShader->line, 86);
  ASSERT_TRUE(second.pixelShader.has_value());
  EXPECT_EQ(second.pixelShader->entryPoint, "PS");
  // States are held as indices into the effect's own lists, one list per kind of state: 0 is the
  // first block of that kind in the file, and -1 means that the pass names none.
  EXPECT_EQ(second.blendState, 0);
  EXPECT_EQ(second.depthStencilState, 0);
  EXPECT_EQ(second.rasterizerState, -1);
  EXPECT_EQ(second.sampleMask, 0xFFFFFFFFu);
  EXPECT_EQ(techniques[0].passes[0].blendState, -1);
  // Index 1 is the second depth-stencil block of points.fx, the one that compares with GREATER;
  // rasterizer index 0 is the wireframe block.
  EXPECT_EQ(techniques[4].passes[0].depthStencilState, 1);
  EXPECT_EQ(techniques[4].passes[0].rasterizerState, 0);
  EXPECT_FALSE(techniques[0].passes[0].geometryShader.has_value());
}

// A geometry shader is optional, and both NULL and 0 spell its absence. Either one must leave the
// optional empty without an error.
TEST(EffectParser, ReadsGeometryShadersAndTheirAbsence) {
  const Parsed parsed = Parse(
      "technique10 T {\n pass A {\n  SetGeometryShader(CompileShader(gs_4_0, Sprite()));\n }\n"
      " pass B { SetGeometryShader(NULL); }\n pass C { SetGeometryShader(0); }\n}\n");
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  const auto& passes = parsed.effect.techniques.at(0).passes;
  ASSERT_EQ(passes.size(), 3u);
  ASSERT_TRUE(passes[0].geometryShader.has_value());
  EXPECT_EQ(passes[0].geometryShader->profile, "gs_4_0");
  EXPECT_EQ(passes[0].geometryShader->entryPoint, "Sprite");
  EXPECT_EQ(passes[0].geometryShader->line, 3);
  EXPECT_FALSE(passes[1].geometryShader.has_value());
  EXPECT_FALSE(passes[2].geometryShader.has_value());
}

// A block starts from the Direct3D default description and overwrites just the fields it names, so
// these expectations mix values from the fixture with untouched defaults.
TEST(EffectParser, ReadsStateBlocksOverTheDirect3DDefaults) {
  const Parsed parsed = Parse(ReadFixture("points.fx"));
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  ASSERT_EQ(parsed.effect.blendStates.size(), 1u);
  const D3D10_BLEND_DESC& blend = parsed.effect.blendStates[0].desc;
  EXPECT_EQ(parsed.effect.blendStates[0].name, "Additive");
  EXPECT_EQ(blend.BlendEnable[0], TRUE);
  // BlendEnable is an array with one entry per render target: enabling target 0 must not spill
  // over to target 1.
  EXPECT_EQ(blend.BlendEnable[1], FALSE);
  EXPECT_EQ(blend.SrcBlend, D3D10_BLEND_ONE);
  EXPECT_EQ(blend.DestBlend, D3D10_BLEND_ONE);
  EXPECT_EQ(blend.BlendOp, D3D10_BLEND_OP_ADD);
  // 0x0F is the sum of the four channel bits: red 1, green 2, blue 4 and alpha 8.
  EXPECT_EQ(blend.RenderTargetWriteMask[0], 0x0F);

  ASSERT_EQ(parsed.effect.depthStencilStates.size(), 2u);
  const D3D10_DEPTH_STENCIL_DESC& noDepth = parsed.effect.depthStencilStates[0].desc;
  EXPECT_EQ(noDepth.DepthEnable, FALSE);
  EXPECT_EQ(noDepth.DepthWriteMask, D3D10_DEPTH_WRITE_MASK_ZERO);
  EXPECT_EQ(noDepth.DepthFunc, D3D10_COMPARISON_LESS);  // not given: the default
  EXPECT_EQ(parsed.effect.depthStencilStates[1].desc.DepthFunc, D3D10_COMPARISON_GREATER);

  ASSERT_EQ(parsed.effect.rasterizerStates.size(), 1u);
  const D3D10_RASTERIZER_DESC& wireframe = parsed.effect.rasterizerStates[0].desc;
  EXPECT_EQ(wireframe.FillMode, D3D10_FILL_WIREFRAME);
  EXPECT_EQ(wireframe.CullMode, D3D10_CULL_NONE);
  EXPECT_EQ(wireframe.DepthClipEnable, TRUE);
}

// Field names and enumeration values are both matched without regard to case, here in all-lower,
// all-upper and mixed spellings.
TEST(EffectParser, StateNamesAndValuesIgnoreCase) {
  const Parsed parsed = Parse(
      "BlendState B { blendenable[1] = true; SRCBLEND = src_alpha; destblend = Inv_Src_Alpha; };\n"
      "SamplerState S { filter = min_mag_mip_point; addressu = wrap; BorderColor = float4(1, 0.5, "
      "0, -1); };\n");
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  const D3D10_BLEND_DESC& blend = parsed.effect.blendStates[0].desc;
  EXPECT_EQ(blend.BlendEnable[1], TRUE);
  EXPECT_EQ(blend.SrcBlend, D3D10_BLEND_SRC_ALPHA);
  EXPECT_EQ(blend.DestBlend, D3D10_BLEND_INV_SRC_ALPHA);
  const D3D10_SAMPLER_DESC& sampler = parsed.effect.samplerStates[0].desc;
  EXPECT_EQ(sampler.Filter, D3D10_FILTER_MIN_MAG_MIP_POINT);
  EXPECT_EQ(sampler.AddressU, D3D10_TEXTURE_ADDRESS_WRAP);
  // The block sets AddressU alone, so AddressV still has its default, CLAMP; a parser that applied
  // one address mode to all axes would give WRAP.
  EXPECT_EQ(sampler.AddressV, D3D10_TEXTURE_ADDRESS_CLAMP);
  EXPECT_EQ(sampler.BorderColor[1], 0.5f);
  // Border colours are plain floats, so a negative component is read with its sign and is not
  // clamped to 0..1.
  EXPECT_EQ(sampler.BorderColor[3], -1.0f);
}

// Blanking swaps characters for others one for one instead of cutting them out, so whatever
// follows an effect block keeps its line and its offset, and a message about the HLSL still points
// into the original source.
TEST(EffectParser, BlanksEffectSyntaxAndKeepsEveryLine) {
  const std::string source = ReadFixture("textured.fx");
  const Parsed parsed = Parse(source);
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  const std::string& hlsl = parsed.effect.hlsl;
  ASSERT_EQ(hlsl.size(), source.size());
  EXPECT_EQ(std::count(hlsl.begin(), hlsl.end(), '\n'),
            std::count(source.begin(), source.end(), '\n'));
  EXPECT_EQ(hlsl.find("technique10"), std::string::npos);
  EXPECT_EQ(hlsl.find("Filter"), std::string::npos);
  // The sampler stays declared for the shaders, without its block.
  EXPECT_NE(hlsl.find("SamplerState samPoint"), std::string::npos);
  // This function is ordinary HLSL, so finding it at the same offset in both texts shows that
  // nothing before it was shortened or lengthened.
  EXPECT_EQ(hlsl.find("float4 SampledPS"), source.find("float4 SampledPS"));
  ASSERT_EQ(parsed.effect.samplerStates.size(), 1u);
  EXPECT_EQ(parsed.effect.samplerStates[0].desc.Filter, D3D10_FILTER_MIN_MAG_MIP_POINT);
}

// Each of the first four lines holds something that would mislead a plain text search: a technique
// in a line comment, a bad state value in a block comment, a technique in a macro body, and an
// opening brace without its partner. Only the fifth line is effect syntax.
TEST(EffectParser, CommentsAndPreprocessorLinesAreNotEffectSyntax) {
  const Parsed parsed = Parse(
      "// technique10 Commented { }\n"
      "/* BlendState B { SrcBlend = NOPE; }; */\n"
      "#define MAKE technique10 Macro { }\n"
      "float4 f = float4(1, 2, 3, 4); // a { brace in a comment\n"
      "technique10 Real { pass P { SetGeometryShader(NULL); } }\n");
  // Success matters in itself here: had the block comment been parsed, NOPE would have been
  // rejected as a blend value.
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  ASSERT_EQ(parsed.effect.techniques.size(), 1u);
  EXPECT_EQ(parsed.effect.techniques[0].name, "Real");
  EXPECT_TRUE(parsed.effect.blendStates.empty());
}

// Collects initial values from globals and cbuffer members alike. Left out are the static const,
// which is not an effect variable, `Plain`, which has no initialiser, and the default argument of
// a function. The "x = 1;" inside an annotation string must not be taken for an assignment or for
// the end of the declaration.
TEST(EffectParser, ReadsInitialValuesOfVariables) {
  const Parsed parsed = Parse(
      "float4 Tint = float4(1, -0.5, 0, 1.5f);\n"
      "static const float kHidden = 3;\n"
      "cbuffer PerFrame : register(b1)\n"
      "{\n"
      "    float2 Offset = {3, 4};\n"
      "    float Plain;\n"
      "    row_major float2x2 Turn = {0, 1, -1, 0};\n"
      "};\n"
      "float4 Annotated < string UIName = \"x = 1;\"; > = float4(5, 6, 7, 8);\n"
      "float4 Shade(float4 c = 1) { return c; }\n"
      "bool Enabled = true;\n"
      "float Third = 1.0 / 3.0;\n");
  ASSERT_TRUE(parsed.succeeded) << parsed.messages;
  const auto& initial = parsed.effect.initialValues;
  // Tint, Offset, Turn, Annotated and Enabled, in source order. Third has an initialiser too, but
  // one that is not a plain list, so it yields a warning in place of an entry and the parse still
  // succeeds.
  ASSERT_EQ(initial.size(), 5u);
  EXPECT_EQ(initial[0].name, "Tint");
  EXPECT_EQ(initial[0].values, (std::vector<double>{1, -0.5, 0, 1.5}));
  EXPECT_EQ(initial[1].name, "Offset");
  EXPECT_EQ(initial[1].values, (std::vector<double>{3, 4}));
  EXPECT_EQ(initial[2].name, "Turn");
  // The numbers stay in the order they are written; row_major does not rearrange them at this
  // stage.
  EXPECT_EQ(initial[2].values, (std::vector<double>{0, 1, -1, 0}));
  EXPECT_EQ(initial[3].name, "Annotated");
  EXPECT_EQ(initial[3].values, (std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(initial[4].name, "Enabled");
  // A bool becomes a number like the rest, with true stored as 1.
  EXPECT_EQ(initial[4].values, (std::vector<double>{1}));
  // A value that would need evaluating is not guessed at.
  EXPECT_NE(parsed.messages.find(
                "test.fx:12: warning: the initial value of Third is not a list of numbers"),
            std::string::npos)
      << parsed.messages;
}

// One source that must be rejected, with the beginning of what the parser must say about it.
struct ErrorCase {
  const char* source;
  const char* message;  // the first message, `test.fx:line: ...`
};

class EffectParserErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(EffectParserErrorTest, ReportsTheLineAndWhatIsWrong) {
  const Parsed parsed = Parse(GetParam().source);
  EXPECT_FALSE(parsed.succeeded);
  // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
  // table may therefore cut a long message short, as it does for the list of comparison functions,
  // and errors that follow the first are not compared.
  EXPECT_EQ(parsed.messages.rfind(GetParam().message, 0), 0u) << parsed.messages;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, EffectParserErrorTest,
    ::testing::Values(
        ErrorCase{"technique10 T\n{\n  pass P\n  {\n    SetVertexShader(Compile(vs_4_0, VS()));\n  "
                  "}\n}\n",
                  "test.fx:5: expected CompileShader(vs_4_0, Entry()) or NULL"},
        ErrorCase{"technique10 T {\n pass P {\n", "test.fx:2: pass 'P' is not closed"},
        ErrorCase{"technique10 T { pass P { } \n", "test.fx:1: technique10 'T' is not closed"},
        ErrorCase{"technique10 T { P0 { } }", "test.fx:1: expected 'pass' in technique10 'T'"},
        ErrorCase{"BlendState B\n{\n  SrcBlendd = ONE;\n};",
                  "test.fx:3: unknown state field 'SrcBlendd'"},
        ErrorCase{"DepthStencilState D { DepthFunc = SOMETIMES; };",
                  "test.fx:1: 'DepthFunc': expected one of NEVER, LESS, EQUAL"},
        ErrorCase{"BlendState B { BlendEnable[8] = TRUE; };",
                  "test.fx:1: render target index must be 0 to 7"},
        ErrorCase{"BlendState B { DestBlend[0] = ONE; };", "test.fx:1: 'DestBlend' takes no index"},
        ErrorCase{"BlendState B { RenderTargetWriteMask[0] = 16; };",
                  "test.fx:1: 'RenderTargetWriteMask': expected a whole number from 0 to 15"},
        ErrorCase{"BlendState B { };\nBlendState B { };",
                  "test.fx:2: BlendState 'B' is defined twice"},
        ErrorCase{"RasterizerState R { CullMode = NONE; }",
                  "test.fx:1: expected ';' but found the end of the file"},
        ErrorCase{
            "technique10 T { pass P { SetBlendState(Missing, float4(0, 0, 0, 0), 0xFFFFFFFF); } }",
            "test.fx:1: unknown blend state 'Missing'"},
        ErrorCase{
            "BlendState B { };\ntechnique10 T { pass P { SetBlendState(B, float3(0, 0, 0), 1); } }",
            "test.fx:2: expected float4(r, g, b, a)"},
        ErrorCase{"technique10 T { pass P { SetDepthStencilState(NULL, -1); } }",
                  "test.fx:1: expected a whole number from 0 to 0xFFFFFFFF"},
        ErrorCase{"technique10 T { pass P {\n SetGeometryShader(ConstructGSWithSO(\n"
                  "  CompileShader(gs_4_0, GS()), \"SV_POSITION.xyz\")); } }",
                  "test.fx:2: stream output (ConstructGSWithSO) is not supported"},
        ErrorCase{"\nGeometryShader so = ConstructGSWithSO(CompileShader(gs_4_0, GS()), \"P.xy\");",
                  "test.fx:2: stream output (ConstructGSWithSO) is not supported"},
        ErrorCase{"technique10 T { pass P { SetGeometryShader(GS()); } }",
                  "test.fx:1: expected CompileShader(gs_4_0, Entry()) or NULL"},
        ErrorCase{"technique10 T { pass P { SetPixelShader(CompileShader(ps_4_0, PS(true))); } }",
                  "test.fx:1: entry points with arguments are not supported"},
        ErrorCase{"technique10 T { pass P { SetTexture(t); } }",
                  "test.fx:1: unknown pass statement 'SetTexture'"},
        ErrorCase{"\n\ntechnique T { }",
                  "test.fx:3: 'technique' is not part of profile fx_4_0: use technique10"},
        ErrorCase{"VertexShader vs = CompileShader(vs_4_0, VS());",
                  "test.fx:1: shader variables are not supported"},
        ErrorCase{"SamplerState s = sampler_state { };",
                  "test.fx:1: sampler_state assignments are not part"},
        ErrorCase{"technique10 T < string a = \"b\"; { }", "test.fx:1: annotation is not closed"}));

// The parser is fed untrusted bytes: it must end on every one of them, accepting the
// source exactly when it recorded no error (a rejection always says why).
TEST(EffectParser, OnAnyBytesAcceptsExactlyWhenItRecordsNoError) {
  // The check is an equivalence, not a demand for failure, because a cut or altered source may
  // still be a valid effect. It catches both a silent rejection and an acceptance despite a
  // recorded error.
  const auto expectAcceptedExactlyWithoutErrors = [](const std::string& source) {
    const Parsed parsed = Parse(source);
    EXPECT_EQ(parsed.succeeded, !parsed.recordedAnError)
        << parsed.messages << "\nin:\n" << source;
  };
  const std::string valid = ReadFixture("points.fx");
  // Prefixes of 0, 7, 14... bytes end the source in the middle of names, strings, comments and
  // blocks, starting with the empty source.
  for (std::size_t length = 0; length <= valid.size(); length += 7)
    expectAcceptedExactlyWithoutErrors(valid.substr(0, length));

  // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
  // back on the next run. An extra draw anywhere in the loop changes all the inputs after it.
  std::mt19937 random(20240607);
  for (int round = 0; round < 300; ++round) {
    std::string mutated = valid;
    for (int edit = 0; edit < 8; ++edit) {
      // Up to eight bytes are replaced, any value being possible, including NUL and bytes above
      // 127; the length stays that of the fixture.
      mutated[random() % mutated.size()] = static_cast<char>(random() % 256);
    }
    expectAcceptedExactlyWithoutErrors(mutated);
    // Noise is 0 to 511 characters long, each picked singly from the string below, so brackets,
    // quotes and comment openers pile up unbalanced while whole keywords are rare.
    std::string noise(random() % 512, '\0');
    for (char& c : noise)
      c = "{}()[]<>;=,\"/*#\\\n technique10 pass BlendState SamplerState 0x1.5e+f"[random() % 64];
    expectAcceptedExactlyWithoutErrors(noise);
  }
}

}  // namespace
