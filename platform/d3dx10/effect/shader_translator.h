// Translate stage: SPIR-V to GLSL 330 (desktop GL) or GLSL ES 3.00 (WebGL 2) for one
// shader, with constant buffers flattened to vec4 arrays, varyings named after their
// semantics and textures combined with samplers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

enum class UniformElementType { Float, Int, UInt };

// A constant buffer as the GLSL sees it: `uniform vec4 glslName[vec4Count];` (ivec4 or
// uvec4 for a buffer of integers).
struct UniformArray {
  std::string blockName;  // as HLSL names it: "$Global" or the cbuffer's name
  std::string glslName;
  std::uint32_t vec4Count;
  UniformElementType elementType;
};

// A GLSL sampler uniform standing for one texture used with one sampler state.
struct CombinedSampler {
  std::string glslName;
  std::string textureName;
  std::string samplerName;  // "" for a texture that is only read with Load
};

struct TranslatedShader {
  std::string glsl;
  std::vector<UniformArray> uniformArrays;
  std::vector<CombinedSampler> samplers;
  // Semantics of the varyings, as "COLOR0": outputs of a vertex shader, inputs of a
  // pixel shader. Each is named v_<semantic> in the GLSL, so the stages link by semantic.
  std::vector<std::string> varyings;
};

enum class GlslDialect { Glsl330, Essl300 };

struct TranslateOptions {
  // Map clip-space z from Direct3D's 0..1 to GL's -1..1 in the vertex shader, for a
  // context without glClipControl (WebGL has none).
  bool fixUpClipDepth = false;
  GlslDialect dialect = GlslDialect::Glsl330;
};

// On failure returns false and says why in error.
bool TranslateToGlsl(const std::vector<std::uint32_t>& spirv, ShaderStage stage,
                     const TranslateOptions& options, TranslatedShader& translated,
                     std::string& error);

}  // namespace fx
