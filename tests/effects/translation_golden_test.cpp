// Golden files of the translation: each fixture effect goes through parse, compile,
// translate and reflect, and the GLSL and reflection of every entry point are compared
// with fixtures/golden/<fixture>.golden. ORBITAL_UPDATE_GOLDEN=1 rewrites them instead,
// for a change that is meant; review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/shader_translator.h"

namespace {

// Sends fixture effects through the pipeline and checks the outcome in two ways. The parameterised
// test renders a whole effect as one text and compares it with a stored text, or stores the new
// one; the other tests take a single entry point and check its messages, GLSL or reflection. Input
// comes from ReadFile, which gives an empty string for a file that cannot be opened. ParseEffect
// runs ahead of CompileHlsl except in the macro test, which compiles the raw file text. Paths are
// relative, so the tests must run from the directory that holds fixtures.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const char* ElementTypeName(fx::UniformElementType type) {
  switch (type) {
    case fx::UniformElementType::Int:
      return "int";
    case fx::UniformElementType::UInt:
      return "uint";
    default:
      return "float";
  }
}

// Headings are written even when their list is empty, so each translated shader has the same
// sections. A change of wording or order here alters the golden text of every entry point that
// translates.
std::string DescribeTranslation(const fx::TranslatedShader& translated) {
  std::ostringstream out;
  out << translated.glsl << "---- uniform arrays\n";
  for (const fx::UniformArray& array : translated.uniformArrays) {
    out << array.blockName << " -> " << array.glslName << "[" << array.vec4Count << "] "
        << ElementTypeName(array.elementType) << "\n";
  }
  out << "---- samplers\n";
  // An empty samplerName marks a texture that is read without a sampler; it prints as "(Load)" so
  // the line still has both halves.
  for (const fx::CombinedSampler& sampler : translated.samplers) {
    out << sampler.glslName << ": " << sampler.textureName << " with "
        << (sampler.samplerName.empty() ? "(Load)" : sampler.samplerName) << "\n";
  }
  out << "---- varyings\n";
  for (const std::string& varying : translated.inputVaryings) out << "in " << varying << "\n";
  for (const std::string& varying : translated.outputVaryings) out << "out " << varying << "\n";
  return out.str();
}

// Every entry point of the effect, in the order its passes first name them.
std::string TranslateEffect(const std::string& name) {
  const std::string source = ReadFile("fixtures/" + name);
  fx::Diagnostics diagnostics(name, source);
  fx::ParsedEffect parsed;
  // A parse failure is returned as ordinary text, so it shows up in the comparison with the
  // diagnostics in view.
  if (!fx::ParseEffect(source, diagnostics, parsed)) return "parse failed:\n" + diagnostics.Text();
  std::ostringstream out;
  // Keyed by entry point name alone: a shader shared by several passes appears once, and the first
  // pass that names it settles its stage, profile and options.
  std::set<std::string> done;
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      const bool hasGeometry = pass.geometryShader.has_value();
      // Pointers to the optionals avoid copying the references. The array order, vertex, geometry,
      // pixel, is also the order of the sections within a pass.
      const std::pair<const std::optional<fx::ShaderReference>*, fx::ShaderStage> stages[] = {
          {&pass.vertexShader, fx::ShaderStage::Vertex},
          {&pass.geometryShader, fx::ShaderStage::Geometry},
          {&pass.pixelShader, fx::ShaderStage::Pixel}};
      for (const auto& [shader, stage] : stages) {
        // The has_value test must come first, as the insert reads the entry point. The insert both
        // looks up and records the name: its second member is false for a name already there.
        if (!shader->has_value() || !done.insert((*shader)->entryPoint).second) continue;
        const fx::CompiledShader compiled =
            fx::CompileHlsl({parsed.hlsl, name, (*shader)->entryPoint, stage, ""});
        out << "==== " << (*shader)->entryPoint << " (" << (*shader)->profile << ")\n";
        fx::TranslatedShader translated;
        fx::ShaderReflection reflection;
        std::string error;
        // The first option is the one that the geometry test below turns on to get depth mapping
        // in the shader; here it stays off. The second tells a pixel shader that its inputs come
        // from a geometry shader.
        const fx::TranslateOptions options{false, stage == fx::ShaderStage::Pixel && hasGeometry};
        // The chain stops at the first failure. After a failed compile neither later call has run,
        // so error is still empty and the compiler messages printed below carry the reason.
        if (!compiled.succeeded ||
            !fx::TranslateToGlsl(compiled.spirv, stage, options, translated, error) ||
            !fx::ReflectShader(compiled.spirv, reflection, error)) {
          out << "failed: " << error << "\n";
          for (const fx::CompilerMessage& message : compiled.messages)
            out << message.line << ": " << message.text << "\n";
          // Goes on with the next stage, so one failing entry point does not hide the results of
          // the others.
          continue;
        }
        out << DescribeTranslation(translated) << "---- reflection\n"
            << fx::DescribeReflection(reflection);
      }
    }
  }
  return out.str();
}

class TranslationGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslationGoldenTest, MatchesTheGoldenFile) {
  const std::string actual = TranslateEffect(GetParam());
  const std::string goldenPath = std::string("fixtures/golden/") + GetParam() + ".golden";
  const char* update = std::getenv("ORBITAL_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites; any other setting, such as 0 or an empty one, still compares.
  if (update != nullptr && std::string(update) == "1") {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the skip. Binary mode, here and in ReadFile, keeps line ends byte for byte.
    std::ofstream(goldenPath, std::ios::binary) << actual;
    // GTEST_SKIP returns from the test, so a rewrite is reported as skipped and never as a passed
    // comparison.
    GTEST_SKIP() << "rewrote " << goldenPath;
  }
  const std::string expected = ReadFile(goldenPath);
  // ReadFile gives the same empty string for an absent file and an empty one, so both stop here
  // with the hint instead of a full-length difference.
  ASSERT_FALSE(expected.empty()) << goldenPath << " is missing: run with ORBITAL_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, expected) << "the translation of " << GetParam() << " changed";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TranslationGoldenTest,
                         ::testing::Values("points.fx", "textured.fx", "packing.fx", "matrices.fx",
                                           "geometry.fx", "sprite.fx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // Test names may not contain a dot, so "points.fx" becomes "points".
                           return name.substr(0, name.find('.'));
                         });

// Macros arrive in a preamble ahead of the file, so messages keep the file's lines.
TEST(ShaderCompiler, MessagesKeepTheLinesOfTheFileDespiteMacros) {
  const std::string source = ReadFile("fixtures/hlsl_error.fx");
  const fx::CompiledShader compiled =
      fx::CompileHlsl({source, "hlsl_error.fx", "PS", fx::ShaderStage::Pixel,
                       "#define A 1\n#define B 2\n#define C 3\n"});
  EXPECT_FALSE(compiled.succeeded);
  ASSERT_FALSE(compiled.messages.empty());
  // The preamble holds three lines; if they were counted, the error would be reported at 14
  // instead of 11.
  EXPECT_EQ(compiled.messages[0].line, 11);
  EXPECT_TRUE(compiled.messages[0].isError);
  EXPECT_NE(compiled.messages[0].text.find("undeclaredColour"), std::string::npos);
}

// One entry point of a fixture, after the parse stage has blanked the effect syntax.
fx::CompiledShader CompileEntryOfFixture(const std::string& name, const std::string& entryPoint,
                                         fx::ShaderStage stage) {
  const std::string source = ReadFile("fixtures/" + name);
  fx::Diagnostics diagnostics(name, source);
  fx::ParsedEffect parsed;
  // The parse diagnostics are dropped here; callers check succeeded before they use the SPIR-V.
  if (!fx::ParseEffect(source, diagnostics, parsed)) return {};
  return fx::CompileHlsl({parsed.hlsl, name, entryPoint, stage, ""});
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
  const fx::CompiledShader compiled =
      CompileEntryOfFixture("geometry.fx", "Cross", fx::ShaderStage::Geometry);
  ASSERT_TRUE(compiled.succeeded);
  fx::TranslatedShader translated;
  std::string error;
  ASSERT_TRUE(fx::TranslateToGlsl(compiled.spirv, fx::ShaderStage::Geometry, {true, false},
                                  translated, error))
      << error;
  const std::string mapping = "gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;";
  // The three counts work together: four vertices are emitted, each emit has the mapping directly
  // before it, and no fifth mapping exists elsewhere, which would map a vertex twice.
  EXPECT_EQ(CountOf(translated.glsl, "EmitVertex();"), 4u) << translated.glsl;
  EXPECT_EQ(CountOf(translated.glsl, mapping + " EmitVertex();"), 4u) << translated.glsl;
  EXPECT_EQ(CountOf(translated.glsl, mapping), 4u) << translated.glsl;
}

TEST(ShaderCompiler, SemanticsSurviveAsDecorations) {
  const fx::CompiledShader compiled =
      CompileEntryOfFixture("packing.fx", "VS", fx::ShaderStage::Vertex);
  ASSERT_TRUE(compiled.succeeded);
  fx::ShaderReflection reflection;
  std::string error;
  ASSERT_TRUE(fx::ReflectShader(compiled.spirv, reflection, error)) << error;
  // Must be an ASSERT, because the checks below index elements 1 and 2.
  ASSERT_EQ(reflection.vertexInputs.size(), 3u);
  EXPECT_EQ(reflection.vertexInputs[1].semanticName, "NORMAL");
  EXPECT_EQ(reflection.vertexInputs[1].componentCount, 3u);
  EXPECT_EQ(reflection.vertexInputs[2].semanticName, "TEXCOORD");
  EXPECT_EQ(reflection.vertexInputs[2].semanticIndex, 0u);
}

}  // namespace
