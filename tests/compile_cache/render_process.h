// orbital-render started as a process of its own with a compile cache of the test's
// choosing, for the tests of hostile caches and of the wait for the compiler.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct RenderRun {
  bool ended = false;  // false: it ran past the deadline and was killed
  int exitStatus = -1;  // when it exited
  int signal = 0;       // when a signal ended it
  std::string errors;   // its stderr
};

class RenderProcess {
 public:
  // Starts program (orbital-render, or a copy of it) with the arguments, its compile cache
  // under cacheHome (XDG_CACHE_HOME), without a display, stderr into errorsFile.
  RenderProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& cacheHome, const std::filesystem::path& errorsFile);
  // Kills the process if it still runs.
  ~RenderProcess();
  RenderProcess(const RenderProcess&) = delete;
  RenderProcess& operator=(const RenderProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Whether it still runs (it is reaped once it has ended).
  bool Running();
  // Waits for the end, killing the process at the deadline.
  RenderRun Wait(std::chrono::seconds deadline = std::chrono::seconds(120));

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::filesystem::path errorsFile_;
};

// One run to its end.
RenderRun RunRender(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& cacheHome);
