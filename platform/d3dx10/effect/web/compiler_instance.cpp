// CompileHlsl in the browser, through orbital-hlsl-compiler.wasm run beside the program in a
// WebAssembly instance of its own (hlsl_compiler_library.js): a source that crashes glslang
// fails that one compile with a message, and the page lives on.
//
// The page serves orbital-hlsl-compiler.wasm beside the program's .wasm; the program waits
// for it before main(). Nothing else is asked of the page: the compile is synchronous on the
// page's thread (no worker, no ASYNCIFY, no cross-origin isolation needed).
//
// The module answers with glslang's SPIR-V, which the program translates and reflects: a
// module of its own cannot run SPIRV-Cross, whose errors are the program's exceptions. That
// SPIR-V is only ever glslang's, of an effect of this page's session (the page keeps no
// cache), and SPIRV-Cross reports its errors as exceptions, which its C interface catches.
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/translate_and_reflect.h"

extern "C" {
int orbital_hlsl_compile(const char* request, std::size_t length);
void orbital_hlsl_take_answer(char* into);
void orbital_hlsl_discard_compiler();
}

namespace fx {

void StartHlslCompiler() {
  // The page loaded the compiler, and built its tables, before main().
}

CompiledShader CompileHlsl(const ShaderCompileRequest& request) {
  const std::string requestBytes = RequestBytes(request);
  const int answer = orbital_hlsl_compile(requestBytes.data(), requestBytes.size());
  std::string answerBytes(static_cast<std::size_t>(std::abs(answer)), '\0');
  orbital_hlsl_take_answer(answerBytes.data());
  SpirvShader spirv;
  if (answer >= 0 && ReadSpirvResult(answerBytes, spirv))
    return TranslateAndReflect(request, std::move(spirv));
  if (answer >= 0) {
    orbital_hlsl_discard_compiler();
    answerBytes = "the HLSL compiler ended on this source without a result";
  }
  CompiledShader compiled;
  compiled.messages.push_back({0, true, answerBytes});
  return compiled;
}

}  // namespace fx
