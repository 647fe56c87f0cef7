// Golden files of the translation: each fixture effect goes through parse, compile,
// translate and reflect, and the GLSL and reflection of every entry point are compared
// with its golden file. Rewriting them is a command of its own (write_golden_files.cpp),
// never a mode of this test.
#include <gtest/gtest.h>

#include <string>

#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "tests/effects/golden_cases.h"
#include "tests/effects/translation_text.h"

namespace {

class TranslationGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TranslationGoldenTest, MatchesTheGoldenFile) {
  const GoldenCase& goldenCase = GetParam();
  const std::string expected = ReadWholeFile(goldenCase.goldenPath);
  ASSERT_FALSE(expected.empty()) << goldenCase.goldenPath
                                 << " is missing: build the update_golden_files target";
  EXPECT_EQ(TranslationOf(goldenCase, "."), expected)
      << "the translation behind " << goldenCase.goldenPath << " changed";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TranslationGoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           return info.param.name;
                         });

// WebGL 2 has no geometry stage: its translation says so rather than giving GLSL ES that
// no browser compiles.
TEST(TranslationGolden, GlslEsHasNoGeometryShaders) {
  const std::string text =
      TranslateEffect(ReadWholeFile("fixtures/geometry.fx"), "geometry.fx",
                      {.fixUpClipDepth = true, .dialect = fx::GlslDialect::Essl300});
  EXPECT_NE(text.find("==== Cross (gs_4_0)\nfailed: geometry shaders are not supported in a "
                      "browser (WebGL 2 has none)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("==== VS (vs_4_0)\n#version 300 es\n"), std::string::npos) << text;
}

// Macros arrive in a preamble ahead of the file, so messages keep the file's lines.
TEST(ShaderCompiler, MessagesKeepTheLinesOfTheFileDespiteMacros) {
  const std::string source = ReadWholeFile("fixtures/hlsl_error.fx");
  const fx::CompiledShader compiled =
      fx::CompileHlsl({source, "hlsl_error.fx", "PS", fx::ShaderStage::Pixel,
                       "#define A 1\n#define B 2\n#define C 3\n"});
  EXPECT_FALSE(compiled.succeeded);
  ASSERT_FALSE(compiled.messages.empty());
  EXPECT_EQ(compiled.messages[0].line, 11);
  EXPECT_TRUE(compiled.messages[0].isError);
  EXPECT_NE(compiled.messages[0].text.find("undeclaredColour"), std::string::npos);
}

// One entry point of a fixture, after the parse stage has blanked the effect syntax.
fx::CompiledShader CompileEntryOfFixture(const std::string& name, const std::string& entryPoint,
                                         fx::ShaderStage stage,
                                         const fx::TranslateOptions& options = {}) {
  const std::string source = ReadWholeFile("fixtures/" + name);
  fx::Diagnostics diagnostics(name, source);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(source, diagnostics, parsed)) return {};
  return fx::CompileHlsl({parsed.hlsl, name, entryPoint, stage, "", options});
}

// Counts matches that do not overlap, since the search resumes after the end of each one: "aa"
// occurs twice in "aaaa". The pattern must not be empty, or the search would never advance.
std::size_t CountOf(const std::string& text, const std::string& pattern) {
  std::size_t count = 0;
  for (std::size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

// Without glClipControl a geometry shader maps the depth of every vertex as it emits it
// (SPIRV-Cross would map it once, after the last).
TEST(ShaderTranslator, GeometryShaderMapsTheDepthOfEachEmittedVertex) {
  const fx::CompiledShader compiled = CompileEntryOfFixture(
      "geometry.fx", "Cross", fx::ShaderStage::Geometry, {.fixUpClipDepth = true});
  ASSERT_TRUE(compiled.succeeded) << compiled.unusable.reason;
  const fx::TranslatedShader& translated = compiled.translated;
  const std::string mapping = "gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;";
  EXPECT_EQ(CountOf(translated.glsl, "EmitVertex();"), 4u) << translated.glsl;
  EXPECT_EQ(CountOf(translated.glsl, mapping + " EmitVertex();"), 4u) << translated.glsl;
  EXPECT_EQ(CountOf(translated.glsl, mapping), 4u) << translated.glsl;
}

TEST(ShaderCompiler, SemanticsSurviveAsDecorations) {
  const fx::CompiledShader compiled =
      CompileEntryOfFixture("packing.fx", "VS", fx::ShaderStage::Vertex);
  ASSERT_TRUE(compiled.succeeded);
  const fx::ShaderReflection& reflection = compiled.reflection;
  ASSERT_EQ(reflection.vertexInputs.size(), 3u);
  EXPECT_EQ(reflection.vertexInputs[1].semanticName, "NORMAL");
  EXPECT_EQ(reflection.vertexInputs[1].componentCount, 3u);
  EXPECT_EQ(reflection.vertexInputs[2].semanticName, "TEXCOORD");
  EXPECT_EQ(reflection.vertexInputs[2].semanticIndex, 0u);
}

}  // namespace
