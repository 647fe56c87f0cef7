// glslang's HLSL front end, run in the calling process. It crashes on some malformed
// sources, so the viewer's compiles go through the compiler process (compiler_process.cpp)
// that runs it; the process itself (hlsl_compiler_main.cpp) calls this.
#pragma once

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

CompiledShader CompileInThisProcess(const ShaderCompileRequest& request);

}  // namespace fx
