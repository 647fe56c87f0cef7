// The Win32 functions over SDL on the offscreen driver: capture and WM_CAPTURECHANGED,
// client rectangles, monitors, and message boxes in the automation setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/win32/message_box.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/offscreen_video.h"

namespace {

// Checks the Win32 capture, client area, monitor and message box functions inside the test
// process, on hidden SDL windows. The fixture creates two windows and registers both with one
// procedure, which appends a notice to a shared list for each WM_CAPTURECHANGED; the capture tests
// compare that list with what SetCapture, GetCapture and ReleaseCapture return. The list outlives
// a single test, so SetUp empties it, and TearDown gives up the capture before the windows go. The
// message box test needs no window and works through an environment variable and captured stderr.
struct CaptureNotice {
  HWND loser;
  HWND taker;
};

std::vector<CaptureNotice>& Notices() {
  static std::vector<CaptureNotice> notices;
  return notices;
}

LRESULT RecordCaptureChanges(HWND window, UINT message, WPARAM, LPARAM lParam) {
  // lParam names the window that takes the capture: SetCapture(second_) while first_ holds it
  // records {first_, second_}, a plain release records a null taker.
  if (message == WM_CAPTURECHANGED) Notices().push_back({window, reinterpret_cast<HWND>(lParam)});
  return 0;
}

class WindowFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before SDL_InitSubSystem, because SDL settles on its video driver there.
    UseOffscreenSoftwareVideo();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Notices().clear();
    for (SDL_Window*& window : sdlWindows_) {
      window = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
      ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    first_ = RegisterWindow(sdlWindows_[0], RecordCaptureChanges);
    second_ = RegisterWindow(sdlWindows_[1], RecordCaptureChanges);
  }

  void TearDown() override {
    // A test may end while a window still holds the capture, as TakingTheCaptureAgainTellsNobody
    // does, so it is released while both windows are still registered.
    ReleaseCapture();
    UnregisterWindow(first_);
    UnregisterWindow(second_);
    for (SDL_Window* window : sdlWindows_) SDL_DestroyWindow(window);
  }

  // Null from the start because gtest runs TearDown even when an assertion has cut SetUp short.
  SDL_Window* sdlWindows_[2] = {nullptr, nullptr};
  HWND first_ = nullptr;
  HWND second_ = nullptr;
};

TEST_F(WindowFunctionsTest, TheWindowLosingTheCaptureIsToldWhoTookIt) {
  testing::internal::CaptureStderr();  // the offscreen driver cannot grab the mouse
  EXPECT_EQ(SetCapture(first_), nullptr);
  EXPECT_EQ(GetCapture(), first_);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(SetCapture(second_), first_);
  // An ASSERT, since the next lines index into the list.
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].loser, first_);
  EXPECT_EQ(Notices()[0].taker, second_);
  EXPECT_TRUE(ReleaseCapture());
  ASSERT_EQ(Notices().size(), 2u);
  EXPECT_EQ(Notices()[1].loser, second_);
  EXPECT_EQ(Notices()[1].taker, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(ReleaseCapture());  // nothing to release: no notice
  EXPECT_EQ(Notices().size(), 2u);
  // Ends the redirection and drops the text; gtest allows one stderr capture at a time, so the
  // next test could not start its own otherwise.
  testing::internal::GetCapturedStderr();
}

TEST_F(WindowFunctionsTest, TakingTheCaptureAgainTellsNobody) {
  testing::internal::CaptureStderr();
  SetCapture(first_);
  SetCapture(first_);
  EXPECT_TRUE(Notices().empty());
  testing::internal::GetCapturedStderr();
}

TEST_F(WindowFunctionsTest, TheClientRectangleIsTheWindowsPixelSize) {
  // Nonzero values beforehand, so that the zeros for left and top show the call wrote them.
  RECT rect{1, 2, 3, 4};
  ASSERT_TRUE(GetClientRect(first_, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 320);
  EXPECT_EQ(rect.bottom, 240);
  EXPECT_FALSE(GetClientRect(nullptr, &rect));
  // A handle that is not null but was never registered must fail too.
  EXPECT_FALSE(GetClientRect(reinterpret_cast<HWND>(std::uintptr_t{0x10}), &rect));
}

TEST_F(WindowFunctionsTest, TheMonitorOfAWindowIsItsDisplay) {
  const HMONITOR monitor = MonitorFromWindow(first_, MONITOR_DEFAULTTONEAREST);
  ASSERT_NE(monitor, nullptr);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, bounds.w);
  EXPECT_EQ(info.rcMonitor.bottom - info.rcMonitor.top, bounds.h);
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), monitor);
  // A cbSize smaller than the structure has to be refused.
  info.cbSize = 4;
  EXPECT_FALSE(GetMonitorInfoW(monitor, &info));
}

TEST(MessageBoxTest, TheAutomationSettingPrintsCaptionAndTextAndAnswersOk) {
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, u"orbital_9z.dat", u"ファイルが開けません", MB_OK), IDOK);
  // The answer is IDOK even for a yes/no box, and a null caption is printed as "Error".
  EXPECT_EQ(MessageBoxW(nullptr, u"Go on?", nullptr, MB_YESNO | MB_ICONQUESTION), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ファイルが開けません: orbital_9z.dat\nError: Go on?\n");
}

}  // namespace
