// The real orbital-viewer, started as a user would, with its stderr kept for reading.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ViewerLaunch {
  std::vector<std::string> arguments;       // after the program name
  std::filesystem::path workingDirectory;
  std::string display;                      // DISPLAY; empty: a machine with no display at all
  std::string switches;                     // ORBITAL_VIEWER_SWITCHES
  std::vector<std::string> environment;     // NAME=value sets a variable, NAME alone unsets it
  bool withoutReadOverride = false;  // as root too, a file's mode then says who reads it
  std::optional<rlim_t> fileSizeLimit = std::nullopt;  // RLIMIT_FSIZE: writes past it fail, as on a full disk
};

class ViewerProcess {
 public:
  explicit ViewerProcess(const ViewerLaunch& launch);
  // Kills the viewer if it still runs.
  ~ViewerProcess();
  ViewerProcess(const ViewerProcess&) = delete;
  ViewerProcess& operator=(const ViewerProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status, or nothing if the viewer still runs after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Running();
  // Everything the viewer wrote to stderr so far.
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path stderrPath_;
};
