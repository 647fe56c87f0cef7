// orbital-hlsl-compiler: the process that runs glslang for the effect system
// (compiler_process.cpp starts it). It reads requests from the socket on descriptor 3 and
// answers each with the compiled shader, until the other end closes. A source that crashes
// glslang ends this process alone.
#include <glslang/Public/ShaderLang.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/glslang_compiler.h"

namespace {

constexpr int kRequestSocket = 3;

// glslang builds its tables of built-in functions for a stage at that stage's first compile,
// tens of milliseconds each; built at once, while the client is still starting up, they are
// ready for its first request.
void BuildBuiltInTables() {
  constexpr std::string_view kSource =
      "float4 VS(float4 p : POSITION) : SV_POSITION { return p; }\n"
      "float4 PS() : SV_Target { return float4(1, 1, 1, 1); }\n";
  fx::CompileInThisProcess({kSource, "built-in tables", "VS", fx::ShaderStage::Vertex, ""});
  fx::CompileInThisProcess({kSource, "built-in tables", "PS", fx::ShaderStage::Pixel, ""});
}

}  // namespace

int main() {
  // A crash ends this process by its signal, which the client reports for the source.
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(signal, SIG_DFL);
  BuildBuiltInTables();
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
