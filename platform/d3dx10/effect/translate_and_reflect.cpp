// TranslateAndReflect: reflection first, so that a constant buffer whose layout does not fit
// in 32 bits is refused before the translation sizes its array.
#include "platform/d3dx10/effect/translate_and_reflect.h"

#include <utility>

#include "platform/d3dx10/effect/shader_translator.h"

namespace fx {

CompiledShader TranslateAndReflect(const ShaderCompileRequest& request, SpirvShader compiled) {
  CompiledShader result;
  result.messages = std::move(compiled.messages);
  if (!compiled.succeeded || request.entryPoint.empty()) {
    result.succeeded = compiled.succeeded;
    return result;
  }
  result.unusable = FindUncarriedSystemValue(compiled.spirv, request.stage);
  if (!result.unusable.semantic.empty()) return result;
  std::string error;
  if (!ReflectShader(compiled.spirv, result.reflection, error) ||
      !TranslateToGlsl(compiled.spirv, request.stage, request.translation, result.translated,
                       error)) {
    result.reflection = {};
    result.translated = {};
    result.unusable = {"", error.empty() ? "the translation failed" : error};
    return result;
  }
  result.succeeded = true;
  return result;
}

}  // namespace fx
