// Fuzz target of the effect compiler's stages that need no GL context: the parser, then
// for each shader a pass names the HLSL compiler, the translation to GLSL and the
// reflection, as effect creation runs them.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/shader_translator.h"

namespace {

// Every member of a reflected constant buffer lies inside it.
bool MembersFitTheirBuffers(const fx::ShaderReflection& reflection) {
  for (const fx::ConstantBufferLayout& buffer : reflection.constantBuffers) {
    for (const fx::ConstantMember& member : buffer.members) {
      if (std::uint64_t{member.offset} + member.size > buffer.size) return false;
    }
  }
  return true;
}

void CompileStage(const fx::ParsedEffect& parsed, const fx::ShaderReference& shader,
                  fx::ShaderStage stage) {
  const fx::CompiledShader compiled =
      fx::CompileHlsl({parsed.hlsl, "fuzz.fx", shader.entryPoint, stage, ""});
  if (!compiled.succeeded) return;
  FUZZ_CHECK(!compiled.spirv.empty());
  fx::TranslatedShader translated;
  std::string error;
  if (fx::TranslateToGlsl(compiled.spirv, stage, {}, translated, error)) {
    FUZZ_CHECK(!translated.glsl.empty());
  }
  fx::ShaderReflection reflection;
  if (fx::ReflectShader(compiled.spirv, reflection, error)) {
    FUZZ_CHECK(MembersFitTheirBuffers(reflection));
  }
}

}  // namespace

int FuzzEffectCompiler(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  fx::Diagnostics diagnostics("fuzz.fx", source);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(source, diagnostics, parsed)) return 0;
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      if (pass.vertexShader) CompileStage(parsed, *pass.vertexShader, fx::ShaderStage::Vertex);
      if (pass.pixelShader) CompileStage(parsed, *pass.pixelShader, fx::ShaderStage::Pixel);
    }
  }
  return 0;
}
