// orbital-hlsl-compiler: the process that runs glslang for the effect system
// (compiler_process.cpp starts it). It reads requests from the socket on descriptor 3 and
// answers each with the compiled shader, until the other end closes. A source that crashes
// glslang ends this process alone.
#include <glslang/Public/ShaderLang.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/glslang_compiler.h"

namespace {

constexpr int kRequestSocket = 3;

}  // namespace

int main() {
  // A crash ends this process by its signal, which the client reports for the source.
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(signal, SIG_DFL);
  // Built now, while the client is still starting up.
  fx::BuildBuiltInTables();
  for (;;) {
    const std::optional<std::string> bytes = fx::ReceiveMessage(kRequestSocket);
    if (!bytes) break;
    fx::ShaderCompileRequest request{};
    if (!fx::ReadRequest(*bytes, request)) {
      std::fputs("orbital-hlsl-compiler: a request that cannot be read\n", stderr);
      return 1;
    }
    if (!fx::SendMessage(kRequestSocket, fx::ResultBytes(fx::CompileInThisProcess(request)))) break;
  }
  glslang::FinalizeProcess();
  return 0;
}
