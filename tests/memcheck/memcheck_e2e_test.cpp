// The non-sanitized viewer under valgrind's memcheck, in a window under Xvfb, used as a
// user would: a full-screen toggle and back, the settings dialog opened for a device
// change (multisampling, which makes a new device and window), opened again and closed,
// and a few hundred frames in all. memcheck must find no invalid access and no block of
// ours definitely lost.
//
// The viewer is the one named by ORBITAL_MEMCHECK_VIEWER (scripts/test builds build/ for
// it); without it the test is skipped, as a sanitized viewer cannot run under valgrind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/cloud_picture.h"
#include "tests/e2e/viewer_process.h"
#include "tests/e2e/viewer_window.h"
#include "tests/e2e/xvfb_display.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using testing::HasSubstr;

// A bound on the session's frames, never reached when all goes well: the test closes the
// window with Escape once it has seen what it looks for.
constexpr int kFrames = 100000;
// Everything under memcheck is some 50 times slower than without it, and a loaded 2-core
// machine slower again: each state may take this long to show.
constexpr seconds kMemcheckPatience(300);
// Memcheck's leak search over the whole heap at the end takes long on such a machine.
constexpr seconds kShutdownPatience(600);

// Client coordinates of the controls used, in a 640 x 480 window (and the HUD's first
// button in a 1024-pixel-wide one).
constexpr int kHudButtonX = 640 - 170 + 35 + 62;
constexpr int kFullScreenButtonY = 21;
constexpr int kChangeDeviceButtonY = 45;
constexpr int kFullScreenHudButtonX = 1024 - 170 + 35 + 62;
constexpr int kMultisampleComboX = 256, kMultisampleComboY = 18 + 166 + 11;
constexpr int kOkButtonX = 370, kOkButtonY = 18 + 234 + 11;

bool ShowsTheCloud(const ViewerWindow& window) {
  const Screenshot shot = window.Capture();
  return CountPixels(shot, IsPositiveColour) > 100 && CountPixels(shot, IsNegativeColour) > 100;
}

// The X window ids of the process's visible windows, as xdotool lists them.
std::string WindowsOf(const std::string& display, pid_t pid) {
  const std::string command =
      "DISPLAY=" + display + " xdotool search --onlyvisible --pid " + std::to_string(pid);
  std::string ids;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) ids += buffer;
    pclose(pipe);
  }
  return ids;
}

// The summary lines of every process's log that count an error or a definite loss.
std::string UncleanSummaries(const std::string& log) {
  std::istringstream lines(log);
  std::string unclean;
  for (std::string line; std::getline(lines, line);) {
    const bool errors = line.find("ERROR SUMMARY: ") != std::string::npos &&
                        line.find("ERROR SUMMARY: 0 errors") == std::string::npos;
    const bool lost = line.find("definitely lost: ") != std::string::npos &&
                      line.find("definitely lost: 0 bytes") == std::string::npos;
    if (errors || lost) unclean += line + '\n';
  }
  return unclean;
}

// memcheck's totals and the suppressions it used, for the record of a passing run.
void PrintSummary(const std::string& log) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("lost:") != std::string::npos ||
        line.find("used_suppression") != std::string::npos ||
        line.find("ERROR SUMMARY") != std::string::npos)
      std::cout << line << '\n';
  }
}

class Memcheck : public testing::Test {
 protected:
  void SetUp() override {
    const char* viewer = std::getenv("ORBITAL_MEMCHECK_VIEWER");
    if (viewer == nullptr || *viewer == '\0')
      GTEST_SKIP() << "ORBITAL_MEMCHECK_VIEWER names no viewer built without sanitizers";
    viewer_ = viewer;
    ASSERT_TRUE(fs::exists(viewer_)) << viewer_;
    ASSERT_TRUE(display_.Started()) << "Xvfb did not start";
    logs_ = fs::temp_directory_path() / ("orbital-memcheck-" + std::to_string(getpid()));
    fs::create_directories(logs_);
  }

  void TearDown() override {
    window_.reset();
    process_.reset();
    std::error_code ignored;
    fs::remove_all(logs_, ignored);
  }

  void StartUnderMemcheck() {
    process_ = std::make_unique<ViewerProcess>(
        ViewerLaunch{{"--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
                      "--errors-for-leak-kinds=definite", "--error-exitcode=99", "--num-callers=40",
                      "--keep-debuginfo=yes", "--show-error-list=yes",
                      "--child-silent-after-fork=yes", "--suppressions=" MEMCHECK_SUPPRESSIONS,
                      "--log-file=" + (logs_ / "memcheck.%p.log").string(), viewer_},
                     ORBITAL_MEDIA_DIR,
                     display_.Name(),
                     "-quitafterframe:" + std::to_string(kFrames) + " -constantframetime:0.01",
                     {}});
    FindWindow();
  }

  void FindWindow() {
    window_ = std::make_unique<ViewerWindow>(display_.Connection(), display_.Name(),
                                             process_->Pid(), kMemcheckPatience);
  }

  // The logs of the viewer and of any process it started, one after the other.
  std::string Log() const {
    std::string log;
    for (const fs::directory_entry& file : fs::directory_iterator(logs_)) log += ContentsOf(file);
    return log;
  }

  fs::path viewer_;
  fs::path logs_;
  XvfbDisplay display_;
  std::unique_ptr<ViewerProcess> process_;
  std::unique_ptr<ViewerWindow> window_;
};

TEST_F(Memcheck, AViewerSessionHasNoInvalidAccessAndLosesNoBlockOfOurs) {
  StartUnderMemcheck();
  ASSERT_TRUE(window_->Found()) << process_->Stderr() << Log();
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheCloud(*window_); }, kMemcheckPatience)) << "no first frame";

  window_->Click(kHudButtonX, kFullScreenButtonY);
  ASSERT_TRUE(WaitUntil([&] { return window_->Width() == 1024; }, kMemcheckPatience)) << "not full screen";
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheCloud(*window_); }, kMemcheckPatience));
  window_->Click(kFullScreenHudButtonX, kFullScreenButtonY);
  ASSERT_TRUE(WaitUntil([&] { return window_->Width() == 640; }, kMemcheckPatience)) << "not windowed again";
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheCloud(*window_); }, kMemcheckPatience));

  // The next multisample count, then OK: a new device in a new window.
  const std::string windowsBefore = WindowsOf(display_.Name(), process_->Pid());
  window_->Click(kHudButtonX, kChangeDeviceButtonY);
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheSettingsDialog(window_->Capture()); }, kMemcheckPatience)) << "no dialog";
  window_->Click(kMultisampleComboX, kMultisampleComboY);
  window_->Key("Down");
  window_->Key("Return");
  window_->Click(kOkButtonX, kOkButtonY);
  ASSERT_TRUE(WaitUntil([&] {
    const std::string now = WindowsOf(display_.Name(), process_->Pid());
    return !now.empty() && now != windowsBefore;
  }, kMemcheckPatience)) << "the device change made no new window";
  FindWindow();
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheCloud(*window_); }, kMemcheckPatience)) << "no frame on the new device";

  window_->Key("F2");
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheSettingsDialog(window_->Capture()); }, kMemcheckPatience)) << "F2 showed no dialog";
  window_->Key("F2");
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheCloud(*window_); }, kMemcheckPatience)) << "F2 did not close it";

  // Escape closes the window; memcheck then searches for leaks and writes its summary.
  window_->Key("Escape");
  const std::optional<int> status = process_->WaitForExit(kShutdownPatience);
  ASSERT_TRUE(status.has_value()) << "the viewer did not end after Escape";
  const std::string log = Log();
  EXPECT_EQ(*status, 0) << log;
  EXPECT_THAT(log, HasSubstr("ERROR SUMMARY: ")) << log;
  EXPECT_EQ(UncleanSummaries(log), "") << log;
  PrintSummary(log);
}

}  // namespace
