// Window messages as the framework packs them, sent to a camera.
#pragma once

#include "camera/base_camera.h"
#include "platform/win32/window_messages.h"
#include "tests/support/recording_platform.h"

namespace camera_test {

inline LRESULT Send(CBaseCamera& camera, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return camera.HandleInputMessage(recording::kMainWindow, message, wParam, lParam);
}

inline LRESULT SendAt(CBaseCamera& camera, UINT message, int x, int y) {
  return Send(camera, message, 0, MAKELPARAM(x, y));
}

inline void KeyDown(CBaseCamera& camera, UINT key) { Send(camera, WM_KEYDOWN, key); }
inline void KeyUp(CBaseCamera& camera, UINT key) { Send(camera, WM_KEYUP, key); }

// Notches of 120 wheel units, forward positive.
inline void Wheel(CBaseCamera& camera, int notches) {
  Send(camera, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA));
}

inline void CaptureTakenBy(CBaseCamera& camera, HWND taker) {
  Send(camera, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(taker));
}

// Press at one point, move to another, keep the button down.
inline void DragWith(CBaseCamera& camera, UINT downMessage, int fromX, int fromY, int toX,
                     int toY) {
  SendAt(camera, downMessage, fromX, fromY);
  SendAt(camera, WM_MOUSEMOVE, toX, toY);
}

}  // namespace camera_test
