// CompileHlsl through orbital-hlsl-compiler, a process of its own that runs glslang: a
// source that crashes glslang's HLSL front end (a variable declared again with another
// type, an entry point's parameter without a name, mul of a float1 and a matrix, ...) ends
// that process and fails the one compile, and the next compile starts a new process.
//
// The process is the program file beside this program's own, started by StartHlslCompiler
// or at the first compile and kept for the ones after it; it ends when this process closes
// its socket, at exit at the latest. Where it cannot be started, compiles run in this
// process. What it compiled is kept in the user's compile cache, so that a program started
// again compiles nothing it compiled before.
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "platform/d3dx10/effect/compile_cache.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/glslang_compiler.h"
#include "platform/d3dx10/effect/shader_compiler.h"

extern char** environ;

namespace fx {
namespace {

constexpr const char* kCompilerProgram = "orbital-hlsl-compiler";
constexpr int kRequestSocket = 3;  // as the compiler process expects it

struct CompilerProcess {
  pid_t pid = -1;
  int socket = -1;
};

CompilerProcess compiler;
// A start that StartHlslCompiler began on a worker thread (posix_spawn waits until the new
// process has loaded its program); the first compile waits for it.
std::future<bool> starting;

// Why the compiler process cannot be had, said once.
void ReportNoCompilerProcess(const std::string& why) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "HLSL compiler: %s; compiling in this process\n", why.c_str());
}

// Beside this program's file; empty when that cannot be read. Found once.
const std::string& CompilerPath() {
  static const std::string path = [] {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / kCompilerProgram).string();
  }();
  return path;
}

bool StartCompiler() {
  const std::string& path = CompilerPath();
  if (path.empty() || access(path.c_str(), X_OK) != 0) {
    ReportNoCompilerProcess(path.empty() ? "this program's folder is unknown"
                                         : path + " cannot be run (" + std::strerror(errno) + ")");
    return false;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    ReportNoCompilerProcess(std::string("no socket for it (") + std::strerror(errno) + ")");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kRequestSocket);
  // Nothing else of this process goes with it: a descriptor that another thread has just
  // made (a pipe to a child of its own, say) would otherwise live on in the compiler
  // process, and the other end would wait for its end of file as long as the compiler runs.
  posix_spawn_file_actions_addclosefrom_np(&actions, kRequestSocket + 1);
  char program[] = "orbital-hlsl-compiler";
  char* arguments[] = {program, nullptr};
  pid_t pid = -1;
  const int failure = posix_spawn(&pid, path.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failure != 0) {
    close(ends[0]);
    ReportNoCompilerProcess(path + " cannot be started (" + std::strerror(failure) + ")");
    return false;
  }
  compiler = {pid, ends[0]};
  return true;
}

// After the compiler process has gone: how it ended, for the message of the compile it
// ended on.
std::string HowTheCompilerEnded() {
  close(compiler.socket);
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(compiler.pid, &status, 0)) < 0 && errno == EINTR) {
  }
  compiler = {};
  if (waited > 0 && WIFSIGNALED(status)) {
    return std::string("the HLSL compiler crashed on this source (") + strsignal(WTERMSIG(status)) +
           ")";
  }
  return "the HLSL compiler ended on this source without a result";
}

CompiledShader CompileThroughProcess(const ShaderCompileRequest& request,
                                     const std::string& requestBytes) {
  if (starting.valid()) starting.get();
  if (compiler.pid < 0 && !StartCompiler()) return CompileInThisProcess(request);
  std::optional<std::string> result;
  if (SendMessage(compiler.socket, requestBytes)) result = ReceiveMessage(compiler.socket);
  CompiledShader compiled;
  if (result && ReadResult(*result, compiled)) return compiled;
  compiled = {};
  compiled.messages.push_back({0, true, HowTheCompilerEnded()});
  compiled.compilerEnded = true;
  return compiled;
}

// The user's cache for the compiler program beside this program, found once.
const std::optional<CompileCache>& UserCache() {
  static const std::optional<CompileCache> cache = UserCompileCache(CompilerPath());
  return cache;
}

}  // namespace

void StartHlslCompiler() {
  if (compiler.pid >= 0 || starting.valid()) return;
  // Where no thread can be started, the first compile starts the process itself.
  starting = std::async(std::launch::async | std::launch::deferred, StartCompiler);
}

CompiledShader CompileHlsl(const ShaderCompileRequest& request) {
  const std::string requestBytes = RequestBytes(request);
  const std::optional<CompileCache>& cache = UserCache();
  if (cache) {
    if (std::optional<CompiledShader> kept = cache->Find(requestBytes)) return *std::move(kept);
  }
  const CompiledShader compiled = CompileThroughProcess(request, requestBytes);
  if (cache) cache->Keep(requestBytes, compiled);
  return compiled;
}

}  // namespace fx
