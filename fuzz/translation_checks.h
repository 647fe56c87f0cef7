// The promises of the translate and reflect stages on one compiled shader, shared by the
// fuzz targets that reach them (from HLSL, from a cache entry, from SPIR-V of any bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dx10/effect/shader_compiler.h"

// Translates and reflects spirv as effect creation does, aborting when a stage breaks a
// promise: no crash, GLSL for a translated shader, and reflected constant-buffer members
// that lie inside their buffers.
void CheckTranslationAndReflection(const std::vector<std::uint32_t>& spirv, fx::ShaderStage stage);
