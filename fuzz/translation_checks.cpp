// CheckTranslationAndReflection.
#include "fuzz/translation_checks.h"

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/shader_translator.h"

namespace {

bool MembersFitTheirBuffers(const fx::ShaderReflection& reflection) {
  for (const fx::ConstantBufferLayout& buffer : reflection.constantBuffers) {
    for (const fx::ConstantMember& member : buffer.members) {
      // Widening the offset first makes the sum 64-bit, since a 32-bit one could wrap: 0xFFFFFFF0
      // + 0x20 would give 0x10 and seem to fit. A member ending exactly at the buffer's end
      // passes.
      if (std::uint64_t{member.offset} + member.size > buffer.size) return false;
    }
  }
  return true;
}

}  // namespace

void CheckTranslationAndReflection(const std::vector<std::uint32_t>& spirv, fx::ShaderStage stage) {
  fx::TranslatedShader translated;
  std::string error;
  // A refused translation is no failure: the error text goes unread, and reflection still runs on
  // the same words.
  if (fx::TranslateToGlsl(spirv, stage, {}, translated, error)) {
    FUZZ_CHECK(!translated.glsl.empty());
  }
  fx::ShaderReflection reflection;
  if (fx::ReflectShader(spirv, reflection, error)) {
    FUZZ_CHECK(MembersFitTheirBuffers(reflection));
  }
}
