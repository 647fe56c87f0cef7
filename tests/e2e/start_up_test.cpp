// The viewer's start as a new user's machine meets it: without any display, and without a
// session bus (SDL's D-Bus start then forks to launch one) on a small machine; and the end
// of what a test started, whatever the viewer left behind.
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "viewer_process.h"
#include "viewer_window.h"
#include "xvfb_display.h"

namespace {

using std::chrono::seconds;

const std::filesystem::path kMedia = ORBITAL_MEDIA_DIR;

TEST(ViewerWithoutDisplay, EndsAtOnceWithStatusOneAndOneLineSayingHowToNameADisplay) {
  ViewerProcess viewer(ViewerLaunch{{}, kMedia, "", "-quitafterframe:30", {}});
  ASSERT_EQ(viewer.WaitForExit(seconds(60)), 1) << viewer.Stderr();
  EXPECT_EQ(viewer.Stderr(),
            "orbital-viewer: no display found; name one with DISPLAY (X11) or WAYLAND_DISPLAY "
            "(Wayland)\n");
}

// Xvfb takes no swap interval: that is said once, and only to a user who asked for one.
TEST(ViewerStartUp, SaysOnceThatTheDisplayRefusesTheSyncIntervalOnlyWhenASwitchAskedForIt) {
  XvfbDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  const auto refusals = [&](const std::string& switches) {
    ViewerProcess viewer(ViewerLaunch{{}, kMedia, display.Name(), switches, {}});
    EXPECT_EQ(viewer.WaitForExit(seconds(120)), 0) << viewer.Stderr();
    std::istringstream lines(viewer.Stderr());
    std::string line, found;
    while (std::getline(lines, line))
      if (line.find("Present:") != std::string::npos) found += line + "\n";
    return found;
  };
  EXPECT_EQ(refusals("-quitafterframe:5"), "");
  const std::string asked = refusals("-forcevsync:1 -quitafterframe:5");
  EXPECT_EQ(std::count(asked.begin(), asked.end(), '\n'), 1) << asked;
  EXPECT_NE(asked.find("-forcevsync:1"), std::string::npos) << asked;
}

// The first two processors this test may use, for the viewer it starts (a 2-core machine).
class OnTwoCores {
 public:
  OnTwoCores() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, chosen = 0; cpu < CPU_SETSIZE && chosen < 2; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &two);
        ++chosen;
      }
    sched_setaffinity(0, sizeof two, &two);
  }
  ~OnTwoCores() { sched_setaffinity(0, sizeof before_, &before_); }

 private:
  cpu_set_t before_;
};

// Every line fork_watch wrote that names a fork beside other threads.
std::string ForksBesideThreads(const std::string& stderrText) {
  static const std::regex kFork("fork-watch: a fork with ([0-9-]+) threads running");
  std::istringstream lines(stderrText);
  std::string line, found;
  std::smatch match;
  while (std::getline(lines, line))
    if (std::regex_search(line, match, kFork) && match[1] != "1") found += line + "\n";
  return found;
}

TEST(ViewerStartUp, WithoutASessionBusForksOnlyAloneAndStartsEveryTimeOnTwoCores) {
  XvfbDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  OnTwoCores twoCores;
  // No bus to find: libdbus autolaunches one, forking inside SDL's start.
  const std::vector<std::string> environment{
      "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "LD_PRELOAD=" FORK_WATCH_PATH,
      "ASAN_OPTIONS=verify_asan_link_order=0"};
  for (int start = 1; start <= 12; ++start) {
    ViewerProcess viewer(
        ViewerLaunch{{}, kMedia, display.Name(), "-quitafterframe:5", environment});
    ASSERT_EQ(viewer.WaitForExit(seconds(120)), 0) << "start " << start << ":\n" << viewer.Stderr();
    ASSERT_EQ(ForksBesideThreads(viewer.Stderr()), "") << "start " << start;
  }
}

// Whether the process has ended (a zombie left to its new parent counts as ended).
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t state = line.rfind(')') + 2;
  return state < line.size() && line[state] == 'Z';
}

TEST(ViewerProcessEnd, TakesWhatTheViewerStartedWithIt) {
  XvfbDisplay display;
  ASSERT_TRUE(display.Started()) << "Xvfb did not start";
  const std::filesystem::path pidFile =
      std::filesystem::temp_directory_path() / ("orbital-stray-" + std::to_string(getpid()));
  pid_t stray = 0;
  {
    ViewerProcess viewer(ViewerLaunch{{}, kMedia, display.Name(), "", {
        "LD_PRELOAD=" STRAY_CHILD_PATH, "STRAY_CHILD_PID_FILE=" + pidFile.string(),
        "ASAN_OPTIONS=verify_asan_link_order=0"}});
    WaitUntil([&] { return static_cast<bool>(std::ifstream(pidFile) >> stray) && stray > 0; });
    ASSERT_GT(stray, 0) << "the preloaded library started no child\n" << viewer.Stderr();
  }  // the viewer still runs: the test ends it here, as on a failure
  std::filesystem::remove(pidFile);
  const bool ended = WaitUntil([&] { return Ended(stray); });
  if (!ended) kill(stray, SIGKILL);
  EXPECT_TRUE(ended) << "the viewer's child " << stray << " outlived the test's end of the viewer";
}

}  // namespace
