// CompileHlsl in the browser, through orbital-hlsl-compiler.wasm run beside the program in a
// WebAssembly instance of its own (hlsl_compiler_library.js): a source that crashes glslang
// fails that one compile with a message, and the page lives on.
//
// The page serves orbital-hlsl-compiler.wasm beside the program's .wasm; the program waits
// for it before main(). Nothing else is asked of the page: the compile is synchronous on the
// page's thread (no worker, no ASYNCIFY, no cross-origin isolation needed).
#include <cstdlib>
#include <string>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/shader_compiler.h"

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
  CompiledShader compiled;
  if (answer >= 0 && ReadResult(answerBytes, compiled)) return compiled;
  if (answer >= 0) {
    orbital_hlsl_discard_compiler();
    answerBytes = "the HLSL compiler ended on this source without a result";
  }
  compiled = {};
  compiled.messages.push_back({0, true, answerBytes});
  return compiled;
}

}  // namespace fx
