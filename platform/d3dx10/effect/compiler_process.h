// The client of one orbital-hlsl-compiler process: starts it, hands it requests and waits
// for each answer within the compile's limits. A compile over a limit, or on which the
// process ends (glslang crashed), fails with a message saying so; the process is then ended
// and the next compile starts a new one. A termination signal during the wait ends the
// process, then the program.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/compiler_limits.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

class CompilerProcess {
 public:
  CompilerProcess(std::string programPath, CompilerLimits limits);
  ~CompilerProcess();
  CompilerProcess(const CompilerProcess&) = delete;
  CompilerProcess& operator=(const CompilerProcess&) = delete;

  // Starts the process unless it runs; false when it cannot be started.
  bool Start();
  // The request's compile, its bytes as RequestBytes made them. An answer that cannot be read
  // or fails CompiledShaderProblem is a failed compile.
  CompiledShader Compile(const ShaderCompileRequest& request, std::string_view requestBytes);

  // The running process, or -1.
  pid_t Pid() const { return pid_; }

 private:
  std::optional<std::string> Exchange(std::string_view requestBytes, std::string& failure);
  // After the process closed its socket: how it ended, for the message of the compile.
  std::string HowItEnded();
  void End();
  // Closes the socket and reaps the process, killed unless it ends within grace; its wait
  // status when it ended by itself.
  std::optional<int> Reap(std::chrono::steady_clock::duration grace);

  std::string programPath_;
  CompilerLimits limits_;
  pid_t pid_ = -1;
  int socket_ = -1;
  std::string startFailure_;
};

}  // namespace fx
