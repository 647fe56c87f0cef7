// The stages after glslang for one request: the system values GL cannot carry, the
// reflection and the translation to GLSL. They read SPIR-V with SPIRV-Cross, which crashes
// on some modules, so they run where glslang runs: in the compiler process on Linux (its
// answer holds no SPIR-V), in the program in a browser.
#pragma once

#include "platform/d3dx10/effect/glslang_compiler.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// The shader glslang made for the request, ready for effect creation: glslang's messages,
// and for an entry point the GLSL and the reflection, or why the shader cannot be used.
CompiledShader TranslateAndReflect(const ShaderCompileRequest& request, SpirvShader compiled);

}  // namespace fx
