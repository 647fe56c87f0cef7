// Fuzz target of the translation to GLSL and the reflection on SPIR-V of any bytes that
// passes the validator: the bytes as 32-bit words, for a vertex shader and for a pixel
// shader. The compiler process runs both stages on glslang's output, where a crash fails one
// compile; this target finds SPIRV-Cross's own faults, and checks the promises of ours: GLSL
// for a translated shader, reflected constant-buffer members inside their buffers. The seeds
// (fuzz/corpus/shader_translation) are the project's shaders as the compiler makes them.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/spirv_validation.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/shader_translator.h"

namespace {

bool MembersFitTheirBuffers(const fx::ShaderReflection& reflection) {
  for (const fx::ConstantBufferLayout& buffer : reflection.constantBuffers) {
    for (const fx::ConstantMember& member : buffer.members) {
      if (std::uint64_t{member.offset} + member.size > buffer.size) return false;
    }
  }
  return true;
}

void CheckTranslationAndReflection(const std::vector<std::uint32_t>& spirv, fx::ShaderStage stage) {
  fx::TranslatedShader translated;
  std::string error;
  if (fx::TranslateToGlsl(spirv, stage, {}, translated, error)) {
    FUZZ_CHECK(!translated.glsl.empty());
  }
  fx::ShaderReflection reflection;
  if (fx::ReflectShader(spirv, reflection, error)) {
    FUZZ_CHECK(MembersFitTheirBuffers(reflection));
  }
}

}  // namespace

int FuzzShaderTranslation(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint32_t> spirv(size / sizeof(std::uint32_t));
  if (!spirv.empty()) std::memcpy(spirv.data(), data, spirv.size() * sizeof(std::uint32_t));
  if (!fx::IsValidSpirv(spirv)) return 0;
  CheckTranslationAndReflection(spirv, fx::ShaderStage::Vertex);
  CheckTranslationAndReflection(spirv, fx::ShaderStage::Pixel);
  return 0;
}
