// CompileHlsl in the browser, through orbital-hlsl-compiler.wasm run beside the program in a
// WebAssembly instance of its own (hlsl_compiler_library.js): a source that crashes glslang
// fails that one compile with a message, and the page lives on.
//
// The page serves orbital-hlsl-compiler.wasm beside the program's .wasm; the first compile
// that needs it waits for its load (ASYNCIFY, which the program's loop uses anyway). Nothing
// else is asked of the page: the compile is synchronous on the page's thread (no worker, no
// cross-origin isolation needed).
//
// The module answers with glslang's SPIR-V, which the program translates and reflects: a
// module of its own cannot run SPIRV-Cross, whose errors are the program's exceptions. That
// SPIR-V is only ever glslang's, of an effect of this page's session (the page keeps no
// cache), and SPIRV-Cross reports its errors as exceptions, which its C interface catches.
//
// The page's own effects are not compiled: their shaders ship with the page, compiled at its
// build (page_shaders.h), and pass the checks a compiler process's answer passes before use.
// A request they do not hold (an edited or a user's effect) is compiled; one whose entry
// fails the checks too, and says so.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/d3dx10/effect/cache_entry.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/page_shaders.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/translate_and_reflect.h"

extern "C" {
int orbital_hlsl_compiler_settled();
int orbital_hlsl_compile(const char* request, std::size_t length);
void orbital_hlsl_take_answer(char* into);
void orbital_hlsl_discard_compiler();
}

EM_ASYNC_JS(void, orbital_hlsl_load_compiler, (), { await orbitalHlslCompiler.load(); });

namespace fx {
namespace {

std::optional<CompiledShader> PageShader(const std::string& requestBytes) {
  const std::string name = CacheEntryName(kPageShadersIdentity, requestBytes);
  std::ifstream file(std::string(kPageShadersFolder) + "/" + name, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string entry((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::optional<CompiledShader> shader = ReadCacheEntry(entry, kPageShadersIdentity, requestBytes);
  if (!shader) {
    std::fprintf(stderr, "the page's compiled shader %s fails its checks, so it is compiled\n",
                 name.c_str());
  }
  return shader;
}

}  // namespace

void StartHlslCompiler() {
  // Loaded at the first compile that needs it: the page's own effects need none.
}

CompiledShader CompileHlsl(const ShaderCompileRequest& request) {
  const std::string requestBytes = RequestBytes(request);
  if (std::optional<CompiledShader> shipped = PageShader(requestBytes)) return *std::move(shipped);
  if (orbital_hlsl_compiler_settled() == 0) orbital_hlsl_load_compiler();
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
