// PrivateXServer and TestProgram with posix_spawn; the program's output goes to a file
// that the test reads while it runs. The program leads a process group that ends with the
// test, so nothing it started outlives the test or holds the test runner's pipes.
#include "tests/framework/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "tests/support/file_contents.h"

// Starts Xvfb, the jwm window manager and the test program as child processes and watches them by
// polling. The server's constructor reads the display number from a pipe, and the later pieces put
// that number into DISPLAY, so the server has to be up before them and outlive them. The manager
// and the program write to files of their own in /tmp, which are read again from the start
// whenever output is wanted. The waits for output, windows and exit have deadlines, and a pid_ of
// -1 means there is no child left to signal or reap.
extern char** environ;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// How long a window may take to appear on a loaded 2-core machine.
constexpr auto kWindowPatience = std::chrono::seconds(60);

// Builds the null-terminated pointer array that the spawn calls expect. The pointers lead into the
// given strings, so these must stay alive and unchanged until the spawn has returned; taking a
// non-const reference keeps temporaries out.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with the given variables replaced or added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    // Compares whole names up to the '=', so an override of LANG leaves LANGUAGE alone.
    for (const std::string& wanted : overrides) replaced |= wanted.substr(0, wanted.find('=')) == name;
    if (!replaced) result.push_back(text);
  }
  result.insert(result.end(), overrides.begin(), overrides.end());
  return result;
}

// Reads one byte at a time until a line break. A timeout or an end of the stream before the line
// break gives an empty string, and a partial line is dropped.
std::string ReadLineFrom(int fd, std::chrono::seconds timeout) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd descriptor{fd, POLLIN, 0};
    // Waits in slices of 100 ms so that the deadline is checked even when nothing arrives.
    if (poll(&descriptor, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

// Follows the shell's convention: a process ended by SIGTERM (15) gives 143, which cannot be
// mistaken for a normal exit with 15.
int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string UniqueOutputPath() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, the counter the children within
  // one of them.
  return "/tmp/framework_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".txt";
}

}  // namespace

PrivateXServer::PrivateXServer() {
  int channel[2];
  if (pipe(channel) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 3 is the one named after -displayfd below. Xvfb picks a free display itself and
  // writes its number there, so parallel tests need not agree on numbers.
  posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"};
  const int result = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, PointersTo(arguments).data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the read: as long as it is open, the pipe
  // would not report its end if Xvfb died, and the read would last the full timeout.
  close(channel[1]);
  if (result == 0) {
    // Long enough for a loaded 2-core machine: a server that never answers fails the test.
    const std::string number = ReadLineFrom(channel[0], std::chrono::seconds(60));
    if (!number.empty()) display_ = ":" + number;
  } else {
    // After a failed spawn the pid is unspecified, so it is set to a value the destructor ignores.
    pid_ = -1;
  }
  close(channel[0]);
}

PrivateXServer::~PrivateXServer() {
  // A pid of -1 or 0 must not reach kill, which would signal every process it may or the test's
  // own group.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

WindowManager::WindowManager(const PrivateXServer& server)
    : outputPath_(UniqueOutputPath()) {
  const auto deadline = std::chrono::steady_clock::now() + kWindowPatience;
  // A manager that ends before it has announced itself is started again, within the patience.
  while (!started_ && std::chrono::steady_clock::now() < deadline) {
    if (pid_ <= 0) Spawn(server);
    // Spawn failed and has left its reason in problem_; trying again is kept for a manager that
    // started and then ended.
    if (pid_ <= 0) return;
    // A window manager announces itself through this property on the root window; until then
    // xprop's answer has no "window id".
    started_ = RunWithDisplay(server, "xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
               std::string::npos;
    if (started_) return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The output is read now because the next Spawn truncates the file.
      problem_ = "jwm ended with status " + std::to_string(ExitStatus(status)) + ": " + Output();
      pid_ = -1;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // The reason for an earlier end says more than the timeout and is kept.
  if (problem_.empty()) problem_ = "jwm did not announce itself in time: " + Output();
}

void WindowManager::Spawn(const PrivateXServer& server) {
  std::vector<std::string> variables = EnvironmentWith({"DISPLAY=" + server.Display()});
  std::vector<std::string> arguments{"jwm"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in the order they were added, so stderr becomes a copy of the already
  // redirected stdout.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawnp(&pid_, "jwm", &actions, nullptr, PointersTo(arguments).data(),
                   PointersTo(variables).data()) != 0) {
    pid_ = -1;
    problem_ = "jwm could not be started";
  }
  posix_spawn_file_actions_destroy(&actions);
}

std::string WindowManager::Output() const { return ContentsOf(outputPath_); }

WindowManager::~WindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::remove(outputPath_.c_str());
}

TestProgram::TestProgram(const PrivateXServer& server, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment)
    : outputPath_(UniqueOutputPath()) {
  std::vector<std::string> overrides{"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11",
                                     "LANG=C.UTF-8"};
  overrides.insert(overrides.end(), environment.begin(), environment.end());
  std::vector<std::string> variables = EnvironmentWith(overrides);
  std::vector<std::string> argv{FRAMEWORK_TEST_APP};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child the leader of a new group whose id is its own pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  if (posix_spawn(&pid_, FRAMEWORK_TEST_APP, &actions, &attributes, PointersTo(argv).data(),
                  PointersTo(variables).data()) != 0) {
    pid_ = -1;
  }
  // Kept apart from pid_, which WaitForExit resets: the destructor still needs the group to end
  // children that outlived the program.
  group_ = pid_;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

TestProgram::~TestProgram() {
  if (group_ > 0) kill(-group_, SIGKILL);  // the program, if it still runs, and its children
  // Skipped when WaitForExit has already reaped the program.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  std::remove(outputPath_.c_str());
}

std::string TestProgram::Output() const { return ContentsOf(outputPath_); }

std::vector<std::string> TestProgram::OutputLines() const {
  std::vector<std::string> lines;
  std::istringstream text(Output());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Searches the whole output each time, so text printed before the call counts too. Waiting twice
// for the same text returns at once the second time.
bool TestProgram::WaitFor(const std::string& text, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

// Returns -1 for a program that never started, one already reaped by an earlier call, and a
// timeout; after a timeout the program keeps running until the destructor kills it.
int TestProgram::WaitForExit(std::chrono::seconds timeout) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The system may give a reaped pid to another process, so it is forgotten here.
      pid_ = -1;
      return ExitStatus(status);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return -1;
}

// Runs the command through the shell and blocks until it has closed its output. Its error text is
// discarded, so a failed command shows up as empty or unexpected output.
std::string RunWithDisplay(const PrivateXServer& server, const std::string& command) {
  const std::string line = "DISPLAY=" + server.Display() + " " + command + " 2>/dev/null";
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  pclose(pipe);
  return output;
}

std::string FindWindowOf(const PrivateXServer& server, const TestProgram& program) {
  const auto deadline = std::chrono::steady_clock::now() + kWindowPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string found =
        RunWithDisplay(server, "xdotool search --onlyvisible --pid " + std::to_string(program.Pid()));
    // xdotool prints one id a line; the first is taken when the program has several visible
    // windows.
    if (!found.empty()) return found.substr(0, found.find('\n'));
    std::this_thread::sleep_for(kPollInterval);
  }
  return {};
}

std::string FindWindowNamed(const PrivateXServer& server, const std::string& name) {
  const std::string marker = "Window id: ";
  const auto deadline = std::chrono::steady_clock::now() + kWindowPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string found = RunWithDisplay(server, "xwininfo -name '" + name + "'");
    const std::size_t at = found.find(marker);
    if (at != std::string::npos) {
      const std::size_t start = at + marker.size();
      // From "Window id: 0x200003 "Box test"" this cuts "0x200003", the text between the marker
      // and the next blank.
      return found.substr(start, found.find(' ', start) - start);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return {};
}
