// CompilerProcess. The wait is a poll of the socket in slices: between them the client
// checks the deadline, the process's resident memory and the termination signals.
#include "platform/d3dx10/effect/compiler_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/compiled_shader_check.h"
#include "platform/d3dx10/effect/termination_signals.h"

// Runs compiles in a separate compiler program and turns whatever goes wrong there into a failed
// result with a message. Compile starts the process if none is running, has Exchange send the
// request and collect the answer, then decodes and checks that answer. The process is kept for the
// next compile unless the exchange fails or the answer cannot be read. The state shared by the
// methods is pid_ and socket_, which Start sets together and Reap clears together, so a pid_ of -1
// means that the next compile starts a new process.
extern char** environ;

namespace fx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLargestAnswer = 16 << 20;
// Bounds how long a noted signal or too much memory goes unseen while the socket is quiet.
constexpr auto kPollSlice = std::chrono::milliseconds(50);
// How long a process that closed its socket may take to end before it is killed.
constexpr auto kEndingTime = std::chrono::seconds(2);

std::size_t ResidentBytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t pages = 0, resident = 0;
  // Zero when the numbers cannot be read, for instance because the process is gone; the memory
  // limit then does not trigger, and the socket tells of the end instead.
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::string MemoryLimitText(const CompilerLimits& limits) {
  return std::to_string(limits.memoryBytes >> 20) + " MB";
}

std::string TimeLimitText(const CompilerLimits& limits) {
  const auto milliseconds = limits.deadline.count();
  // The default 10000 ms reads "10 s", while 1500 ms stays "1500 ms" instead of being cut to whole
  // seconds.
  return milliseconds % 1000 == 0 ? std::to_string(milliseconds / 1000) + " s"
                                  : std::to_string(milliseconds) + " ms";
}

CompiledShader FailedCompile(std::string message, bool compilerEnded) {
  CompiledShader compiled;
  compiled.messages.push_back({0, true, std::move(message)});
  compiled.compilerEnded = compilerEnded;
  return compiled;
}

}  // namespace

CompilerProcess::CompilerProcess(std::string programPath, CompilerLimits limits)
    : programPath_(std::move(programPath)), limits_(limits) {}

CompilerProcess::~CompilerProcess() { End(); }

bool CompilerProcess::Start() {
  if (pid_ >= 0) return true;
  if (programPath_.empty() || access(programPath_.c_str(), X_OK) != 0) {
    startFailure_ = (programPath_.empty() ? std::string("this program's folder is unknown")
                                          : programPath_ + ": " + std::strerror(errno)) +
                    "; it must sit beside this program";
    return false;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    startFailure_ = std::string("no socket for it (") + std::strerror(errno) + ")";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not inherit close-on-exec, so the child keeps its end under the
  // number it expects, while the originals are closed in it.
  posix_spawn_file_actions_adddup2(&actions, ends[1], kRequestSocket);
  // Nothing else of this process goes with it: a descriptor that another thread has just
  // made (a pipe to a child of its own, say) would otherwise live on in the compiler
  // process, and the other end would wait for its end of file as long as the compiler runs.
  posix_spawn_file_actions_addclosefrom_np(&actions, kRequestSocket + 1);
  char program[] = "orbital-hlsl-compiler";
  char* arguments[] = {program, nullptr};
  pid_t pid = -1;
  const int failure =
      posix_spawn(&pid, programPath_.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child must hold the only copy of its end. If this one stayed open, the client would not
  // see end of file when the process dies and would wait until the deadline.
  close(ends[1]);
  // posix_spawn returns the error number rather than setting errno, hence strerror(failure).
  if (failure != 0) {
    close(ends[0]);
    startFailure_ = programPath_ + ": " + std::strerror(failure);
    return false;
  }
  pid_ = pid;
  socket_ = ends[0];
  return true;
}

// The bytes are what gets compiled; request only supplies the entry point for the check, so both
// must describe the same request.
CompiledShader CompilerProcess::Compile(const ShaderCompileRequest& request,
                                        std::string_view requestBytes) {
  if (!Start()) return FailedCompile("the HLSL compiler cannot be started: " + startFailure_, false);
  std::string failure;
  const std::optional<std::string> answer = Exchange(requestBytes, failure);
  if (!answer) return FailedCompile(failure, true);
  CompiledShader compiled;
  if (!ReadResult(*answer, compiled)) {
    End();
    return FailedCompile("the HLSL compiler's answer cannot be read", true);
  }
  // The exchange itself was complete here, so the process is left running and compilerEnded is
  // false.
  if (const std::string problem = CompiledShaderProblem(compiled, request.entryPoint);
      !problem.empty())
    return FailedCompile("the compiled shader cannot be used: " + problem, false);
  return compiled;
}

// Sends the whole request before reading anything, then reads until one whole answer is there.
// When it returns nothing, failure holds the reason and the process has been reaped.
std::optional<std::string> CompilerProcess::Exchange(std::string_view requestBytes,
                                                     std::string& failure) {
  NotedTerminationSignals signals;
  const Clock::time_point deadline = Clock::now() + limits_.deadline;
  const std::string out = FramedMessage(requestBytes);
  std::size_t sent = 0;
  std::string in;
  char buffer[65536];
  for (;;) {
    if (signals.Noted() != 0) {
      End();
      signals.HandOver();
      failure = "the compile was stopped by a termination signal";
      return std::nullopt;
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      End();
      failure = "the HLSL compiler went over its time limit (" + TimeLimitText(limits_) +
                ") on this source";
      return std::nullopt;
    }
    const bool sending = sent < out.size();
    pollfd polled{socket_, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
    // Near the deadline the slice shrinks to the time left. Rounding up makes 0.3 ms a wait of 1
    // ms; rounded down to 0, the loop would spin.
    const auto slice = std::min<Clock::duration>(kPollSlice, deadline - now);
    const int ready = poll(
        &polled, 1,
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    if (ready < 0 && errno != EINTR) {
      End();
      failure = std::string("cannot wait for the HLSL compiler (") + std::strerror(errno) + ")";
      return std::nullopt;
    }
    // Memory is read only after a slice in which the socket stayed quiet, the state a long compile
    // is in, so a busy transfer does not pay for it.
    if (ready == 0 && ResidentBytes(pid_) > limits_.memoryBytes) {
      End();
      failure = "the HLSL compiler went over its memory limit (" + MemoryLimitText(limits_) +
                ") on this source";
      return std::nullopt;
    }
    // An interrupted poll comes here too and goes back to the top, where a signal that has been
    // noted is handled.
    if (ready <= 0) continue;
    const ssize_t moved =
        sending ? send(socket_, out.data() + sent, out.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT)
                : recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (moved < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (moved <= 0) {
      failure = HowItEnded();
      return std::nullopt;
    }
    if (sending) {
      sent += static_cast<std::size_t>(moved);
      continue;
    }
    in.append(buffer, static_cast<std::size_t>(moved));
    std::uint32_t length = 0;
    if (in.size() < sizeof length) continue;
    std::memcpy(&length, in.data(), sizeof length);
    // The length is tested first, so the sum stays small. More bytes than announced are an error,
    // because one request has exactly one answer.
    if (length > kLargestAnswer || in.size() > sizeof length + length) {
      End();
      failure = "the HLSL compiler's answer cannot be read";
      return std::nullopt;
    }
    if (in.size() == sizeof length + length) return in.substr(sizeof length);
  }
}

// Called once the socket has failed, to word the cause from the exit status. SIGXCPU has to be
// tested before the other signals, or a used-up processor time would be reported as a crash.
std::string CompilerProcess::HowItEnded() {
  const std::optional<int> status = Reap(kEndingTime);
  if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == kCompilerOutOfMemoryStatus)
    return "the HLSL compiler went over its memory limit on this source";
  if (status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXCPU)
    return "the HLSL compiler went over its time limit on this source";
  if (status && WIFSIGNALED(*status)) {
    return std::string("the HLSL compiler crashed on this source (") +
           strsignal(WTERMSIG(*status)) + ")";
  }
  return "the HLSL compiler ended on this source without a result";
}

void CompilerProcess::End() {
  if (pid_ >= 0) Reap(Clock::duration::zero());
}

// Needs a running process, as End checks for. Closing the socket first lets a waiting child see
// end of file and leave by itself within grace; with zero grace it is asked once and then killed.
std::optional<int> CompilerProcess::Reap(std::chrono::steady_clock::duration grace) {
  close(socket_);
  socket_ = -1;
  int status = 0;
  pid_t waited = 0;
  const Clock::time_point giveUp = Clock::now() + grace;
  while ((waited = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (waited == 0) {
    kill(pid_, SIGKILL);
    // Waiting after the kill keeps the child from staying behind as a zombie. Its status is
    // dropped, since it would only show our own SIGKILL, and the caller gets nothing instead.
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  return waited > 0 ? std::optional<int>(status) : std::nullopt;
}

}  // namespace fx
