// CompileHlsl in the page: glslang runs in the page's own module (until it has a worker of
// its own, a crash of glslang on a malformed source ends the page).
#include "platform/d3dx10/effect/glslang_compiler.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

void StartHlslCompiler() {}

CompiledShader CompileHlsl(const ShaderCompileRequest& request) {
  return CompileInThisProcess(request);
}

}  // namespace fx
