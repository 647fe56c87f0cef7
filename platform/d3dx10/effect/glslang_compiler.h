// glslang's HLSL front end, run in the calling process: the compiler process
// (hlsl_compiler_main.cpp) and, in the browser, the compiler's module call it. It crashes on
// some malformed sources, so no program runs it in its own process.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// glslang's result for one request.
struct SpirvShader {
  bool succeeded = false;
  // SPIR-V, with each HLSL semantic kept as a HlslSemanticGOOGLE decoration and constant
  // buffers laid out at their Direct3D offsets.
  std::vector<std::uint32_t> spirv;
  std::vector<CompilerMessage> messages;
};

SpirvShader CompileToSpirv(const ShaderCompileRequest& request);

// glslang builds its tables of built-in functions for a stage at that stage's first compile,
// tens of milliseconds each; a compiler that builds them while its client is still starting
// up has them ready for the first request.
void BuildBuiltInTables();

}  // namespace fx
