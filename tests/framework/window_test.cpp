// Whole programs on the framework in a real window under a private Xvfb, driven with
// xdotool: caption and icon, a real click and key, Escape, a window resize, the
// full-screen toggle, the screenshot, multisampling, message boxes, cursor and monitor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "tests/framework/x_session.h"

using ::testing::HasSubstr;

namespace {

// Runs the framework's test program as a separate process on a private X server and checks it from
// outside. A test starts the program with a scenario name, waits for a line of its output, sends
// input with xdotool, and then compares the printed lines, the window's X properties or the exit
// code with what it expects. The printed lines serve as a trace of the callbacks, so their order
// shows the order of the calls. Waiting for a line before looking at the window or sending more
// input is what keeps the tests independent of machine speed.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << "Xvfb did not report its display";
  }

  // Starts the window scenario and waits for its first presented frames.
  std::string StartWindow(TestProgram& program) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // returns a string.
    EXPECT_TRUE(program.WaitFor("ready")) << program.Output();
    const std::string window = FindWindowOf(server_, program);
    EXPECT_FALSE(window.empty()) << program.Output();
    return window;
  }

  void Send(const std::string& xdotoolArguments) {
    RunWithDisplay(server_, "xdotool " + xdotoolArguments);
  }

  // A new server for each test, since gtest builds a new fixture each time. It outlives the
  // programs, which are locals of the test body.
  PrivateXServer server_;
};

// Index of the first output line containing text, or the line count.
std::size_t LineOf(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t index = from; index < lines.size(); ++index) {
    if (lines[index].find(text) != std::string::npos) return index;
  }
  // The line count means "not found", so EXPECT_LT(LineOf(...), lines.size()) checks presence.
  // Comparing two positions also passes when the later line is missing, so an order check needs a
  // presence check for that later line beside it.
  return lines.size();
}

TEST_F(WindowTest, TheCaptionGivenAsUtf16IsTheWindowsUtf8NameAndTheIconHasThreeSizes) {
  TestProgram program(server_, {"window"});
  const std::string window = StartWindow(program);
  EXPECT_THAT(RunWithDisplay(server_, "xprop -id " + window + " _NET_WM_NAME"),
              HasSubstr("\"軌道ビューア Ωrbital\""));
  const std::string icon = RunWithDisplay(server_, "xprop -id " + window + " _NET_WM_ICON");
  EXPECT_THAT(icon, HasSubstr("Icon (16 x 16)"));
  EXPECT_THAT(icon, HasSubstr("Icon (32 x 32)"));
  EXPECT_THAT(icon, HasSubstr("Icon (48 x 48)"));
  Send("key --window " + window + " Escape");
  program.WaitForExit();
}

TEST_F(WindowTest, ARealClickAndARealKeyReachRouteMessageWithTheStandardPacking) {
  TestProgram program(server_, {"window"});
  const std::string window = StartWindow(program);
  Send("mousemove --window " + window + " 100 50 click 1");
  // Waits for the button's release, the last message of the click, so that the press is in the
  // output by then as well.
  EXPECT_TRUE(program.WaitFor("RouteMessage 0x202")) << program.Output();
  // Without --window, xdotool types into whichever window has the focus, as a keyboard would;
  // --sync holds the key back until the focus has arrived.
  Send("windowfocus --sync " + window + " key a");
  EXPECT_TRUE(program.WaitFor("RouteMessage 0x101 0x41")) << program.Output();
  const std::vector<std::string> lines = program.OutputLines();
  // lParam carries y in the high word and x in the low word: 50 is 0x32 and 100 is 0x64, together
  // 0x320064.
  EXPECT_LT(LineOf(lines, "RouteMessage 0x201 0x1 0x320064"), lines.size());  // MK_LBUTTON, (100, 50)
  EXPECT_LT(LineOf(lines, "RouteMessage 0x202 0x0 0x320064"), lines.size());
  // 65 is 0x41, the key code of A. The key callback has to run before RouteMessage sees the same
  // press.
  const std::size_t keyDown = LineOf(lines, "HandleKey 65 down");
  EXPECT_LT(keyDown, LineOf(lines, "RouteMessage 0x100 0x41 0x1"));
  EXPECT_LT(LineOf(lines, "RouteMessage 0x100 0x41 0x1"), lines.size());
  // On a key release bits 31 and 30 are set and the repeat count is 1, which gives 0xc0000001.
  EXPECT_LT(LineOf(lines, "RouteMessage 0x101 0x41 0xc0000001"), lines.size());
  Send("key --window " + window + " Escape");
  program.WaitForExit();
}

TEST_F(WindowTest, EscapeClosesWithExitCode0AndTheDeviceGoesAfterTheEntryPointReturned) {
  TestProgram program(server_, {"window"});
  const std::string window = StartWindow(program);
  Send("windowfocus --sync " + window + " key Escape");
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  const std::vector<std::string> lines = program.OutputLines();
  const std::size_t returned = LineOf(lines, "wWinMain returns 0");
  // The search starts at the return line because ReleaseSwapChainObjects is printed for resizes as
  // well, and an earlier one must not count.
  const std::size_t released = LineOf(lines, "ReleaseSwapChainObjects", returned);
  const std::size_t destroyed = LineOf(lines, "DestroyDeviceObjects", returned);
  const std::size_t globals = LineOf(lines, "global destroyed", returned);
  ASSERT_LT(returned, lines.size()) << program.Output();
  EXPECT_LT(released, destroyed) << program.Output();
  EXPECT_LT(destroyed, globals) << program.Output();
  // Closes the chain: released < destroyed < globals < line count, so none of the three lines can
  // be missing.
  EXPECT_LT(globals, lines.size()) << program.Output();
}

TEST_F(WindowTest, AWindowResizeReachesTheResizedCallbackWithTheNewSize) {
  TestProgram program(server_, {"window"});
  const std::string window = StartWindow(program);
  Send("windowsize " + window + " 800 600");
  EXPECT_TRUE(program.WaitFor("ResizeDeviceObjects 800x600")) << program.Output();
  const std::vector<std::string> lines = program.OutputLines();
  const std::size_t resized = LineOf(lines, "ResizeDeviceObjects 800x600");
  // The old swap chain objects must be released directly before the resize, with no other output
  // between the two.
  EXPECT_EQ(lines[resized - 1], "ReleaseSwapChainObjects");
  // Width in the low word, height in the high word: 800 is 0x320 and 600 is 0x258, so lParam is
  // 0x2580320.
  EXPECT_LT(LineOf(lines, "RouteMessage 0x5 0x0 0x2580320"), lines.size());  // WM_SIZE 800 x 600
  Send("key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(WindowTest, TheFullScreenToggleGoesBackAndForthInsideRouteMessage) {
  TestProgram program(server_, {"window"});
  const std::string window = StartWindow(program);
  // Asks the X server anew at each call, so the same lambda measures the window before and after a
  // toggle.
  const auto geometry = [&] { return RunWithDisplay(server_, "xwininfo -id " + window); };
  Send("windowfocus --sync " + window + " key f");
  EXPECT_TRUE(program.WaitFor("toggled windowed=0")) << program.Output();
  // 1280x1024 is the screen PrivateXServer starts Xvfb with. The text spans two lines of xwininfo
  // output, hence the line break and the two blanks.
  EXPECT_THAT(geometry(), HasSubstr("Width: 1280\n  Height: 1024"));  // the real window too
  Send("windowfocus --sync " + window + " key f");
  EXPECT_TRUE(program.WaitFor("toggled windowed=1")) << program.Output();
  EXPECT_THAT(geometry(), HasSubstr("Width: 640\n  Height: 480"));
  const std::vector<std::string> lines = program.OutputLines();
  const std::size_t first = LineOf(lines, "RouteMessage 0x100 0x46");
  // The four lines right after the key press (0x46 is F). As nothing else is printed between them,
  // the whole switch happened while that message was being handled.
  const std::vector<std::string> toFullScreen(lines.begin() + first + 1, lines.begin() + first + 5);
  EXPECT_THAT(toFullScreen, ::testing::ElementsAre("AdjustDeviceSettings", "ReleaseSwapChainObjects",
                                                   "ResizeDeviceObjects 1280x1024",
                                                   "toggled windowed=0"));
  // Starting one line after the first press finds the second one.
  const std::size_t second = LineOf(lines, "RouteMessage 0x100 0x46", first + 1);
  const std::vector<std::string> back(lines.begin() + second + 1, lines.begin() + second + 5);
  EXPECT_THAT(back, ::testing::ElementsAre("AdjustDeviceSettings", "ReleaseSwapChainObjects",
                                           "ResizeDeviceObjects 640x480", "toggled windowed=1"));
  Send("key --window " + window + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

// Where the window's client area is and how large: "X Y WIDTH HEIGHT".
std::string PlacementOf(const PrivateXServer& server, const std::string& window) {
  const std::string info = RunWithDisplay(server, "xwininfo -id " + window);
  std::string placement;
  for (const char* field : {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"}) {
    const std::size_t at = info.find(field);
    // An empty result also covers a window that vanished between being found and being queried;
    // the polling caller then simply tries again.
    if (at == std::string::npos) return {};
    // atoi skips the blanks after the label and stops at the line's end, so "Width: 640" adds "640
    // ". The trailing blank does no harm, as placements are compared with each other as whole
    // strings.
    placement += std::to_string(std::atoi(info.c_str() + at + std::strlen(field))) + " ";
  }
  return placement;
}

// Under a window manager, which frames the window: a new device (a multisampling change
// makes a new window) and a trip to full screen and back leave it where it was.
TEST_F(WindowTest, UnderAWindowManagerTheWindowStaysPutAcrossNewDevicesAndFullScreen) {
  // Started before the program, so that the window is framed from the beginning and the first
  // placement already includes the frame's offset.
  const WindowManager manager(server_);
  ASSERT_TRUE(manager.Started()) << "jwm did not start";
  TestProgram program(server_, {"window"});
  const std::string first = StartWindow(program);
  const std::string placed = PlacementOf(server_, first);
  ASSERT_FALSE(placed.empty());
  // The window's place once the manager has mapped whatever window the program now has.
  const auto settlesAt = [&](const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string now;
    while (std::chrono::steady_clock::now() < deadline) {
      // The window is looked up in each round because a new device may have brought a new window
      // with another id.
      now = PlacementOf(server_, FindWindowOf(server_, program));
      if (now == expected) break;
      usleep(20000);
    }
    // After a timeout this is the last placement seen, so the failed comparison shows where the
    // window really was.
    return now;
  };
  // The m key is pressed twice: once to reach 4 samples and once to return to 1, with the
  // placement checked after each change.
  for (const char* samples : {"samples 4", "samples 1"}) {
    Send("windowfocus --sync " + FindWindowOf(server_, program) + " key m");
    ASSERT_TRUE(program.WaitFor(samples)) << program.Output();
    EXPECT_EQ(settlesAt(placed), placed) << "after " << samples;
  }
  Send("windowfocus --sync " + FindWindowOf(server_, program) + " key f");
  // The second f must wait until the first switch is complete.
  ASSERT_TRUE(program.WaitFor("toggled windowed=0")) << program.Output();
  Send("windowfocus --sync " + FindWindowOf(server_, program) + " key f");
  ASSERT_TRUE(program.WaitFor("toggled windowed=1")) << program.Output();
  EXPECT_EQ(settlesAt(placed), placed) << "back from full screen";
  Send("key --window " + FindWindowOf(server_, program) + " Escape");
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(WindowTest, TheFullScreenSwitchStartsFullScreenAtTheDisplaysSize) {
  // The program ends by itself after the given frame, so this test needs neither a window id nor a
  // key.
  TestProgram program(server_, {"window"}, {"ORBITAL_VIEWER_SWITCHES=-fullscreen -quitafterframe:3"});
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  // Both lines in one substring, line break included: the device is created at the full-screen
  // size and not first at the window's size.
  EXPECT_THAT(program.Output(), HasSubstr("CreateDeviceObjects 1280x1024\nResizeDeviceObjects 1280x1024"));
}

TEST_F(WindowTest, TheScreenshotSwitchWritesTheLastFrameTopRowFirst) {
  // The process id keeps test processes running at the same time from sharing a file.
  const std::string path = "/tmp/framework_screenshot_" + std::to_string(getpid()) + ".png";
  TestProgram program(server_, {"window"},
                      {"ORBITAL_VIEWER_SWITCHES=-quitafterframe:4 -screenshot:" + path});
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  png_image image{};
  // libpng's simplified API wants a zeroed structure with the version filled in before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << program.Output();
  // Set before PNG_IMAGE_SIZE, which computes the buffer size from the format; RGBA makes it 4
  // bytes a pixel, as the pixel lambda assumes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
  // Removed before the remaining checks, so a failure there leaves no file behind.
  std::remove(path.c_str());
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  const auto pixel = [&](unsigned x, unsigned y) {
    // Rows are stored without padding: pixel (630, 479) starts at byte (479 * 640 + 630) * 4 =
    // 1228760.
    const png_byte* p = &pixels[(y * image.width + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  // Row 0 must be red; an image written bottom row first would have the blue half here.
  EXPECT_EQ(pixel(10, 0), (std::vector<int>{255, 0, 0, 255}));      // the red upper half
  EXPECT_EQ(pixel(630, 479), (std::vector<int>{51, 102, 153, 255}));  // the blue lower half
}

// Under X the counts come from GLX's configurations.
TEST_F(WindowTest, EveryMultisampleCountOfferedUnderXGivesAWindowWithThatManySamples) {
  TestProgram program(server_, {"multisampling"});
  ASSERT_EQ(program.WaitForExit(), 0) << program.Output();
  int offeredCounts = 0;
  for (const std::string& line : program.OutputLines()) {
    unsigned offered = 0;
    int got = 0;
    // Lines that do not yield both numbers are other output and are skipped.
    if (std::sscanf(line.c_str(), "samples offered %u got %d", &offered, &got) != 2) continue;
    ++offeredCounts;
    EXPECT_EQ(got, static_cast<int>(offered)) << line;
  }
  // Without this the test would pass when no line matched at all.
  EXPECT_GE(offeredCounts, 1) << program.Output();
  // The offer of 4 samples is required just where the output names llvmpipe, Mesa's software
  // renderer; other drivers may offer different counts.
  if (program.Output().find("llvmpipe") != std::string::npos) {
    EXPECT_THAT(program.Output(), HasSubstr("samples offered 4 got 4"));
  }
}

TEST_F(WindowTest, AMessageBoxWaitsForTheUserAndAnswersWithTheButton) {
  struct Case {
    const char* key;
    const char* answer;
  };
  // The answers are the Win32 button ids, 1 for IDOK and 2 for IDCANCEL. Each case runs a new
  // program, because a box is answered once.
  for (const Case& c : {Case{"Return", "answer 1"}, Case{"Escape", "answer 2"}}) {
    TestProgram program(server_, {"messagebox"});
    ASSERT_TRUE(program.WaitFor("asking")) << program.Output();
    const std::string box = FindWindowNamed(server_, "Box test");
    ASSERT_FALSE(box.empty()) << program.Output();
    // Checked after the box has been found, when a call that did not wait would have had time to
    // print its answer.
    EXPECT_THAT(program.Output(), ::testing::Not(HasSubstr("answer")));  // still waiting
    Send("key --window " + box + " " + c.key);
    EXPECT_TRUE(program.WaitFor(c.answer)) << program.Output();
    EXPECT_EQ(program.WaitForExit(), 0);
  }
}

TEST_F(WindowTest, TheCursorMovesOnTheScreenAndTheMonitorIsTheScreen) {
  TestProgram program(server_, {"cursor"});
  EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
  EXPECT_THAT(program.Output(), HasSubstr("cursor 123 234"));
  // Origin 0 0 and the size of the Xvfb screen.
  EXPECT_THAT(program.Output(), HasSubstr("monitor 0 0 1280 1024"));
}

}  // namespace
