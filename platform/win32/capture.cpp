// Mouse capture: one window at a time; the window that loses it gets WM_CAPTURECHANGED
// with the window taking it (null when released). How the mouse is followed and how the
// message is sent belong to the platform (capture_platform.h).
#include "platform/win32/capture_platform.h"
#include "platform/win32/window_functions.h"

namespace {

HWND captureWindow = nullptr;

void TellLoser(HWND loser, HWND taker) {
  if (loser != nullptr && loser != taker) SendCaptureChanged(loser, taker);
}

}  // namespace

HWND SetCapture(HWND window) {
  const HWND previous = captureWindow;
  captureWindow = window;
  FollowMouseOutsideWindow(window != nullptr);
  TellLoser(previous, window);
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = captureWindow;
  if (previous == nullptr) return TRUE;
  captureWindow = nullptr;
  FollowMouseOutsideWindow(false);
  TellLoser(previous, nullptr);
  return TRUE;
}

HWND GetCapture() { return captureWindow; }
