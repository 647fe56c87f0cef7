// Translate stage: SPIR-V to GLSL 330 (desktop GL) or GLSL ES 3.00 (WebGL 2) for one shader
// (vertex, geometry or pixel), through SPIRV-Cross: it runs where glslang runs, never on
// SPIR-V read from disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/translated_shader.h"

namespace fx {

// The first HLSL system value the shader uses that GLSL 330 cannot carry:
// SV_ViewportArrayIndex, SV_CullDistance, or a pixel shader's SV_RenderTargetArrayIndex;
// nothing (an empty semantic) when it uses none.
UnusableShader FindUncarriedSystemValue(const std::vector<std::uint32_t>& spirv,
                                        ShaderStage stage);

// On failure returns false and says why in error.
bool TranslateToGlsl(const std::vector<std::uint32_t>& spirv, ShaderStage stage,
                     const TranslateOptions& options, TranslatedShader& translated,
                     std::string& error);

}  // namespace fx
