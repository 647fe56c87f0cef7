// orbital-hlsl-compiler.wasm: glslang for the web build, in a WebAssembly instance of its
// own memory that the page runs beside the program (hlsl_compiler_library.js). A source that
// crashes glslang traps in this instance alone; the page then drops it and the next compile
// starts a new one, as the compiler process does on Linux. Requests are the compiler
// process's, replies glslang's SPIR-V (compile_protocol.h), handed over in this instance's
// memory; the program translates it (SPIRV-Cross needs the program's exceptions).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/glslang_compiler.h"

namespace {

std::string request;
std::string reply;

}  // namespace

extern "C" {

// Room for a request of size bytes, which the page writes there before orbital_compile.
EMSCRIPTEN_KEEPALIVE char* orbital_request_buffer(std::uint32_t size) {
  request.assign(size, '\0');
  return request.data();
}

// Compiles the request in the buffer; the length of the reply at orbital_reply, or
// UINT32_MAX for a request that cannot be read.
EMSCRIPTEN_KEEPALIVE std::uint32_t orbital_compile() {
  fx::ShaderCompileRequest read{};
  if (!fx::ReadRequest(request, read)) return UINT32_MAX;
  reply = fx::SpirvResultBytes(fx::CompileToSpirv(read));
  return static_cast<std::uint32_t>(reply.size());
}

EMSCRIPTEN_KEEPALIVE const char* orbital_reply() { return reply.data(); }

EMSCRIPTEN_KEEPALIVE void orbital_build_built_in_tables() { fx::BuildBuiltInTables(); }

}  // extern "C"
