// A private X server for one test, and the test program running in it, driven with
// xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Xvfb on a display number it picks itself (-displayfd), so parallel tests never meet.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Started() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A window manager (jwm, which frames windows and keeps the EWMH hints) on the server,
// for as long as it lives.
class WindowManager {
 public:
  explicit WindowManager(const PrivateXServer& server);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Once it has announced itself on the root window.
  bool Started() const { return started_; }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// The test program (framework_test_app) with arguments, on the given display, its
// output in a file.
class TestProgram {
 public:
  TestProgram(const PrivateXServer& server, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment = {});
  ~TestProgram();
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  // Waits until a line of the output contains text; false after the timeout.
  bool WaitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(60));
  // Waits for the exit; -1 after the timeout (the program is then killed).
  int WaitForExit(std::chrono::seconds timeout = std::chrono::seconds(60));
  std::string Output() const;
  std::vector<std::string> OutputLines() const;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;    // until the exit is collected
  pid_t group_ = -1;  // the program's process group
  std::string outputPath_;
};

// Runs a shell command with DISPLAY set; returns its standard output.
std::string RunWithDisplay(const PrivateXServer& server, const std::string& command);

// A window by its name, through xwininfo (xdotool cannot read UTF8_STRING names); empty
// if none appears.
std::string FindWindowNamed(const PrivateXServer& server, const std::string& name);

// The program's visible window, found through its process id; empty if none appears.
std::string FindWindowOf(const PrivateXServer& server, const TestProgram& program);
