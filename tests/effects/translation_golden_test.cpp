// Golden files of the translation: each fixture effect goes through parse, compile,
// translate and reflect, and the GLSL and reflection of every entry point are compared
// with fixtures/golden/<fixture>.golden. ORBITAL_UPDATE_GOLDEN=1 rewrites them instead,
// for a change that is meant; review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "tests/effects/translation_text.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TranslationGoldenTest : public ::testing::TestWithParam<const char*> {};

// Compares actual with the golden file at path, or rewrites it when ORBITAL_UPDATE_GOLDEN=1.
void ExpectGolden(const std::string& actual, const std::string& goldenPath) {
  const char* update = std::getenv("ORBITAL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(goldenPath, std::ios::binary) << actual;
    GTEST_SKIP() << "rewrote " << goldenPath;
  }
  const std::string expected = ReadFile(goldenPath);
  ASSERT_FALSE(expected.empty()) << goldenPath << " is missing: run with ORBITAL_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, expected) << "the translation behind " << goldenPath << " changed";
}

TEST_P(TranslationGoldenTest, MatchesTheGoldenFile) {
  ExpectGolden(TranslateEffect(ReadFile(std::string("fixtures/") + GetParam()), GetParam()),
               std::string("fixtures/golden/") + GetParam() + ".golden");
}

// The translation for WebGL 2: GLSL ES 3.00, with the clip-space fix-up (WebGL has no clip
// control). The web build's test of its compile in the page compares with the same file.
TEST(TranslationGolden, ViewersEffectAsGlslEsForWebGl) {
  ExpectGolden(TranslateEffect(ReadFile("../../media/Kelvorn.fx"), "Kelvorn.fx",
                               {.fixUpClipDepth = true, .dialect = fx::GlslDialect::Essl300}),
               "fixtures/golden/Kelvorn.fx.essl300.golden");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TranslationGoldenTest,
                         ::testing::Values("points.fx", "textured.fx", "packing.fx", "matrices.fx",
                                           "geometry.fx", "sprite.fx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// WebGL 2 has no geometry stage: its translation says so rather than giving GLSL ES that
// no browser compiles.
TEST(TranslationGolden, GlslEsHasNoGeometryShaders) {
  const std::string text =
      TranslateEffect(ReadFile("fixtures/geometry.fx"), "geometry.fx",
                      {.fixUpClipDepth = true, .dialect = fx::GlslDialect::Essl300});
  EXPECT_NE(text.find("==== Cross (gs_4_0)\nfailed: geometry shaders are not supported in a "
                      "browser (WebGL 2 has none)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("==== VS (vs_4_0)\n#version 300 es\n"), std::string::npos) << text;
}

// Macros arrive in a preamble ahead of the file, so messages keep the file's lines.
TEST(ShaderCompiler, MessagesKeepTheLinesOfTheFileDespiteMacros) {
  const std::string source = ReadFile("fixtures/hlsl_error.fx");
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
  const std::string source = ReadFile("fixtures/" + name);
  fx::Diagnostics diagnostics(name, source);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(source, diagnostics, parsed)) return {};
  return fx::CompileHlsl({parsed.hlsl, name, entryPoint, stage, "", options});
}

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
