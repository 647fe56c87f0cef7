// Starts the viewer with fork and exec, message boxes answered on stderr. The viewer leads
// a process group of its own, which ends with the test: whatever the viewer started (the
// compiler process, a child forked by a library) ends with it, and none holds the test
// runner's output pipes.
#include "viewer_process.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::filesystem::path UniqueStderrPath() {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("orbital-viewer-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter) +
          ".stderr");
}

// Root reads any file through these two capabilities; without them in the bounding set, the
// program it runs has neither.
void DropReadOverride() {
  if (geteuid() != 0) return;
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// Writes past the limit fail with EFBIG instead of ending the process with SIGXFSZ.
void LimitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

ViewerProcess::ViewerProcess(const ViewerLaunch& launch) : stderrPath_(UniqueStderrPath()) {
  pid_ = fork();
  if (pid_ > 0) setpgid(pid_, pid_);  // also here, so no signal to the group comes before it
  if (pid_ != 0) return;

  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // the test process killed on a timeout
  const int errors = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(errors, STDERR_FILENO);
  dup2(errors, STDOUT_FILENO);
  const int nothing = open("/dev/null", O_RDONLY);
  dup2(nothing, STDIN_FILENO);
  if (chdir(launch.workingDirectory.c_str()) != 0) _exit(126);
  if (launch.display.empty()) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
      unsetenv(variable);
  } else {
    setenv("DISPLAY", launch.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  setenv("ORBITAL_VIEWER_SWITCHES", launch.switches.c_str(), 1);
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  setenv("LANG", "C.UTF-8", 1);
  for (const std::string& variable : launch.environment) {
    const std::size_t equals = variable.find('=');
    if (equals == std::string::npos) {
      unsetenv(variable.c_str());
    } else {
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  }

  if (launch.withoutReadOverride) DropReadOverride();
  if (launch.fileSizeLimit) LimitFileSize(*launch.fileSizeLimit);
  std::vector<char*> argv;
  std::string program = ORBITAL_VIEWER_PATH;
  argv.push_back(program.data());
  std::vector<std::string> arguments = launch.arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

ViewerProcess::~ViewerProcess() {
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);  // the viewer, if it still runs, and whatever it left behind
    WaitForExit(std::chrono::seconds(30));
  }
  std::error_code ignored;
  std::filesystem::remove(stderrPath_, ignored);
}

std::optional<int> ViewerProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

bool ViewerProcess::Running() { return !WaitForExit(std::chrono::milliseconds(0)); }

std::string ViewerProcess::Stderr() const {
  std::ifstream file(stderrPath_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
