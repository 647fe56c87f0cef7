// Fuzz target of the translation to GLSL and the reflection on SPIR-V of any bytes that
// passes the validator, as a cached shader read from disk must: the bytes as 32-bit
// words, for a vertex shader and for a pixel shader. The seeds
// (fuzz/corpus/shader_translation) are the project's shaders as the compiler makes them.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/translation_checks.h"
#include "platform/d3dx10/effect/spirv_validation.h"

int FuzzShaderTranslation(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint32_t> spirv(size / sizeof(std::uint32_t));
  if (!spirv.empty()) std::memcpy(spirv.data(), data, spirv.size() * sizeof(std::uint32_t));
  if (!fx::IsValidSpirv(spirv)) return 0;
  CheckTranslationAndReflection(spirv, fx::ShaderStage::Vertex);
  CheckTranslationAndReflection(spirv, fx::ShaderStage::Pixel);
  return 0;
}
