// What the translate stage makes of one shader: GLSL 330 (desktop GL) or GLSL ES 3.00
// (WebGL 2), with constant buffers flattened to vec4 arrays, varyings named after their
// semantics and textures combined with samplers; and the options it is made with. Plain
// structs, free of SPIRV-Cross, so that they travel from the compiler process and through
// the compile cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // Semantics of the varyings, as "COLOR0": a vertex shader has outputs, a geometry
  // shader both, a pixel shader inputs. Each is named <prefix><semantic> in the GLSL, so
  // the stages link by semantic: the vertex shader's outputs, and the inputs of the stage
  // they feed, take "v_"; a geometry shader's outputs and the pixel inputs they feed "g_",
  // so that no geometry shader names an input and an output alike.
  std::vector<std::string> inputVaryings;
  std::vector<std::string> outputVaryings;
};

enum class GlslDialect { Glsl330, Essl300 };

struct TranslateOptions {
  // Map clip-space z from Direct3D's 0..1 to GL's -1..1 in the vertex shader, or in a
  // geometry shader at each vertex it emits, for a context without glClipControl (WebGL has
  // none).
  bool fixUpClipDepth = false;
  // A pixel shader fed by a geometry shader reads the "g_" names.
  bool fedByGeometryShader = false;
  GlslDialect dialect = GlslDialect::Glsl330;
};

}  // namespace fx
