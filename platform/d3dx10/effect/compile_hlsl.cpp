// CompileHlsl on Linux: through orbital-hlsl-compiler, a process of its own that runs glslang
// and SPIRV-Cross, so that a source or a module that crashes either fails that one compile
// (glslang's HLSL front end crashes on a variable declared again with another type, an entry
// point's parameter without a name, mul of a float1 and a matrix, ...). There is no other
// way to compile: without that program beside this one, every compile fails and says so.
//
// The process is started by StartHlslCompiler or at the first compile and kept for the ones
// after it; it ends when this process does. What it compiled is kept in the user's compile
// cache, so that a program started again compiles nothing it compiled before.
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "platform/d3dx10/effect/compile_cache.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/compiler_process.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {
namespace {

constexpr const char* kCompilerProgram = "orbital-hlsl-compiler";

// Beside this program's file; empty when that cannot be read. Found once.
const std::string& CompilerPath() {
  static const std::string path = [] {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / kCompilerProgram).string();
  }();
  return path;
}

CompilerProcess& Compiler() {
  static CompilerProcess compiler(CompilerPath(), CompilerLimits{});
  return compiler;
}

// A start that StartHlslCompiler began on a worker thread (posix_spawn waits until the new
// process has loaded its program); the first compile waits for it.
std::future<bool> starting;

// The user's cache for the compiler program beside this program, found once; a folder it
// will not use is said once.
const std::optional<CompileCache>& UserCache() {
  static const std::optional<CompileCache> cache = [] {
    std::string problem;
    std::optional<CompileCache> opened = UserCompileCache(CompilerPath(), problem);
    if (!problem.empty()) {
      std::fprintf(stderr,
                   "HLSL compile cache: %s, so it is not used and every shader is compiled "
                   "(remove it to have it made anew)\n",
                   problem.c_str());
    }
    return opened;
  }();
  return cache;
}

}  // namespace

void StartHlslCompiler() {
  if (Compiler().Pid() >= 0 || starting.valid()) return;
  // Where no thread can be started, the first compile starts the process itself.
  starting = std::async(std::launch::async | std::launch::deferred, [] { return Compiler().Start(); });
}

CompiledShader CompileHlsl(const ShaderCompileRequest& request) {
  const std::string requestBytes = RequestBytes(request);
  const std::optional<CompileCache>& cache = UserCache();
  if (cache) {
    if (std::optional<CompiledShader> kept = cache->Find(requestBytes)) return *std::move(kept);
  }
  if (starting.valid()) starting.get();
  CompiledShader compiled = Compiler().Compile(request, requestBytes);
  if (cache) cache->Keep(requestBytes, compiled);
  return compiled;
}

}  // namespace fx
