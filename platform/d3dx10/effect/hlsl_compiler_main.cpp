// orbital-hlsl-compiler: the process that runs glslang and SPIRV-Cross for the effect system
// (compiler_process.cpp starts it). It reads requests from the socket on descriptor 3 and
// answers each with the shader compiled, translated to GLSL and reflected, until the other
// end closes. A source or a module that crashes glslang or SPIRV-Cross ends this process
// alone. Its client watches each compile's memory and time (compiler_limits.h); the limits
// it sets on itself here hold when no client watches any more.
#include <glslang/Public/ShaderLang.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>
#include <optional>
#include <string>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/compiler_limits.h"
#include "platform/d3dx10/effect/glslang_compiler.h"
#include "platform/d3dx10/effect/translate_and_reflect.h"

namespace {

constexpr std::size_t kLargestRequest = 256 << 20;

// What this process has mapped for data now (VmData), so that its limit is counted from its
// start: the sanitizers map terabytes of shadow before main.
std::optional<rlim_t> MappedDataBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmData:")) return std::stoull(line.substr(7)) * 1024;
  }
  return std::nullopt;
}

void LimitMemory() {
  const fx::CompilerLimits limits;
  if (const std::optional<rlim_t> mapped = MappedDataBytes()) {
    const rlimit data{*mapped + 2 * limits.memoryBytes, *mapped + 2 * limits.memoryBytes};
    setrlimit(RLIMIT_DATA, &data);
  }
  std::set_new_handler([] { _exit(fx::kCompilerOutOfMemoryStatus); });
}

// Processor time for the next compile, counted from what this process has used so far.
void LimitTimeOfNextCompile() {
  const fx::CompilerLimits limits;
  rusage used{};
  rlimit cpu{};
  if (getrusage(RUSAGE_SELF, &used) != 0 || getrlimit(RLIMIT_CPU, &cpu) != 0) return;
  const rlim_t seconds = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1 +
                         2 * static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(
                                                     limits.deadline)
                                                     .count());
  cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? seconds : std::min(seconds, cpu.rlim_max);
  setrlimit(RLIMIT_CPU, &cpu);
}

}  // namespace

int main() {
  // A crash ends this process by its signal, which the client reports for the source.
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGXCPU}) std::signal(signal, SIG_DFL);
  LimitMemory();
  // Built now, while the client is still starting up.
  fx::BuildBuiltInTables();
  for (;;) {
    const std::optional<std::string> bytes =
        fx::ReceiveMessage(fx::kRequestSocket, kLargestRequest);
    if (!bytes) break;
    fx::ShaderCompileRequest request{};
    if (!fx::ReadRequest(*bytes, request)) {
      std::fputs("orbital-hlsl-compiler: a request that cannot be read\n", stderr);
      return 1;
    }
    LimitTimeOfNextCompile();
    const fx::CompiledShader compiled =
        fx::TranslateAndReflect(request, fx::CompileToSpirv(request));
    if (!fx::SendMessage(fx::kRequestSocket, fx::ResultBytes(compiled))) break;
  }
  glslang::FinalizeProcess();
  return 0;
}
