// glslang's HLSL front end, run in the calling process. It crashes on some malformed
// sources, so the viewer's compiles go through the compiler process (compiler_process.cpp)
// that runs it; the process itself (hlsl_compiler_main.cpp) calls this.
#pragma once

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

CompiledShader CompileInThisProcess(const ShaderCompileRequest& request);

// glslang builds its tables of built-in functions for a stage at that stage's first compile,
// tens of milliseconds each; a compiler that builds them while its client is still starting
// up has them ready for the first request.
void BuildBuiltInTables();

}  // namespace fx
