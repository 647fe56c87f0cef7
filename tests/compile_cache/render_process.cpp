// RenderProcess: posix_spawn with an environment of the test's, reaped by polling.
#include "tests/compile_cache/render_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>

#include "tests/support/file_contents.h"

// Starts a program as a child process with a prepared environment and its stderr in a file, and
// turns the way it ends into a RenderRun. The constructor spawns the child, Running polls it
// without blocking and reaps it, and Wait repeats that until the end or the deadline before
// reading the file. They share status_ and reaped_, which keep a pid from being waited for or
// signalled again once its number may belong to another process.
extern char** environ;

namespace {

// This process's environment without a display, with the cache home given.
std::vector<std::string> RenderEnvironment(const std::filesystem::path& cacheHome) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text = *variable;
    bool dropped = false;
    // Only the start of the text is compared, so DISPLAY= does not cover WAYLAND_DISPLAY=, which
    // needs an entry of its own.
    for (const std::string_view name :
         {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER=", "XDG_CACHE_HOME=",
          "ORBITAL_HLSL_CACHE="})
      dropped = dropped || text.starts_with(name);
    if (!dropped) variables.emplace_back(text);
  }
  // The inherited value was dropped above, so the child finds this one and no duplicate.
  variables.push_back("XDG_CACHE_HOME=" + cacheHome.string());
  return variables;
}

// The pointers borrow the strings' own buffers, so texts must outlive them and stay unchanged. The
// closing null is how posix_spawn finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The sanitized build's leak checker, stopping the threads at exit, says so when one of them
// is ending just then (seen on a loaded machine); that line is the checker's, not the
// program's, and a leak it finds still fails the run by its status.
std::string WithoutLeakCheckerNotices(std::string errors) {
  constexpr std::string_view kNotice = "==Unable to get registers from thread ";
  // Each pass erases the whole line around a notice, so searching again from the start still comes
  // to an end. In "ab\n==1==Unable to get registers from thread 7\ncd" the notice is found at 6,
  // its line starts at 3, and "ab\ncd" remains.
  for (std::size_t at; (at = errors.find(kNotice)) != std::string::npos;) {
    const std::size_t lineStart = errors.rfind('\n', at);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::size_t lineEnd = errors.find('\n', at);
    errors.erase(from, lineEnd == std::string::npos ? std::string::npos : lineEnd + 1 - from);
  }
  return errors;
}

}  // namespace

RenderProcess::RenderProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& cacheHome,
                             const std::filesystem::path& errorsFile)
    : errorsFile_(errorsFile) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = RenderEnvironment(cacheHome);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int failure = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argvPointers.data(),
                                  environmentPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << failure;
    // With -1 Running returns false, so neither Wait nor the destructor reaches kill, where -1
    // would mean every process it may signal.
    pid_ = -1;
  }
}

RenderProcess::~RenderProcess() {
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool RenderProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
  return !reaped_;
}

RenderRun RenderProcess::Wait(std::chrono::seconds deadline) {
  const auto giveUp = std::chrono::steady_clock::now() + deadline;
  while (Running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  RenderRun run;
  // Asked once more, so that a process that ended during the last sleep counts as ended.
  run.ended = !Running();
  if (!run.ended) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // The pid is used up, so the destructor must not signal it; exitStatus and signal keep their
    // defaults after a timeout.
    reaped_ = true;
  } else if (WIFEXITED(status_)) {
    run.exitStatus = WEXITSTATUS(status_);
  } else if (WIFSIGNALED(status_)) {
    run.signal = WTERMSIG(status_);
  }
  run.errors = WithoutLeakCheckerNotices(ContentsOf(errorsFile_));
  return run;
}

RenderRun RunRender(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& cacheHome) {
  const std::filesystem::path errors = cacheHome / "stderr.txt";
  RenderProcess process(program, arguments, cacheHome, errors);
  RenderRun run = process.Wait();
  std::filesystem::remove(errors);
  return run;
}
