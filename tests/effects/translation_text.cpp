// An effect through parse, compile, translate and reflect, written out as text.
#include "tests/effects/translation_text.h"

#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/shader_reflection.h"

namespace {

// Turns effect source into one deterministic text that tests can compare or search.
// TranslateEffect parses the source once, then walks techniques, passes and stages in order,
// compiling each entry point and appending its section to a single stream. DescribeTranslation
// supplies the middle of a section, using ElementTypeName for array types. Failures become part of
// the returned text, so callers have no separate error to check.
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

// Every heading is written even when its list is empty, so a shader without samplers still shows
// the section.
std::string DescribeTranslation(const fx::TranslatedShader& translated) {
  std::ostringstream out;
  out << translated.glsl << "---- uniform arrays\n";
  for (const fx::UniformArray& array : translated.uniformArrays) {
    out << array.blockName << " -> " << array.glslName << "[" << array.vec4Count << "] "
        << ElementTypeName(array.elementType) << "\n";
  }
  out << "---- samplers\n";
  for (const fx::CombinedSampler& sampler : translated.samplers) {
    out << sampler.glslName << ": " << sampler.textureName << " with "
        << (sampler.samplerName.empty() ? "(Load)" : sampler.samplerName) << "\n";
  }
  out << "---- varyings\n";
  for (const std::string& varying : translated.inputVaryings) out << "in " << varying << "\n";
  for (const std::string& varying : translated.outputVaryings) out << "out " << varying << "\n";
  return out.str();
}

}  // namespace

std::string TranslateEffect(const std::string& source, const std::string& name,
                            const fx::TranslateOptions& options) {
  fx::Diagnostics diagnostics(name, source);
  fx::ParsedEffect parsed;
  // Nothing can be compiled without a parse, so the diagnostics become the whole result.
  if (!fx::ParseEffect(source, diagnostics, parsed)) return "parse failed:\n" + diagnostics.Text();
  std::ostringstream out;
  std::set<std::string> done;
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      const bool hasGeometry = pass.geometryShader.has_value();
      const std::pair<const std::optional<fx::ShaderReference>*, fx::ShaderStage> stages[] = {
          {&pass.vertexShader, fx::ShaderStage::Vertex},
          {&pass.geometryShader, fx::ShaderStage::Geometry},
          {&pass.pixelShader, fx::ShaderStage::Pixel}};
      for (const auto& [shader, stage] : stages) {
        // The test for a value must come first, since the insert dereferences the optional. Entry
        // points are told apart by name alone across all techniques: if two passes share a pixel
        // shader and only the second has a geometry shader, the one section shows it translated
        // without that feed.
        if (!shader->has_value() || !done.insert((*shader)->entryPoint).second) continue;
        fx::TranslateOptions stageOptions = options;
        // Set on a copy for each stage, so one stage's flag does not reach the next.
        stageOptions.fedByGeometryShader = stage == fx::ShaderStage::Pixel && hasGeometry;
        const fx::CompiledShader compiled = fx::CompileHlsl(
            {parsed.hlsl, name, (*shader)->entryPoint, stage, "", stageOptions});
        out << "==== " << (*shader)->entryPoint << " (" << (*shader)->profile << ")\n";
        if (!compiled.succeeded) {
          out << "failed: " << compiled.unusable.reason << "\n";
          for (const fx::CompilerMessage& message : compiled.messages)
            out << message.line << ": " << message.text << "\n";
          // One failed entry point does not end the text: with GLSL ES, Cross in geometry.fx fails
          // while VS still gets its section.
          continue;
        }
        out << DescribeTranslation(compiled.translated) << "---- reflection\n"
            << fx::DescribeReflection(compiled.reflection);
      }
    }
  }
  return out.str();
}
