// The Win32 window functions for the canvas: the cursor (in canvas pixels, the canvas's
// corner being the screen's), capture's platform part, the client size, focus, and the
// browser's screen as the one monitor.
#include "platform/win32/window_functions.h"

#include <cstdio>

#include "platform/framework/web/canvas.h"
#include "platform/framework/web/canvas_events.h"
#include "platform/framework/web/web_framework.h"
#include "platform/win32/capture_platform.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/window_messages.h"

namespace {

HMONITOR const kScreen = reinterpret_cast<HMONITOR>(std::uintptr_t{1});

}  // namespace

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  *point = LastCursorPosition();
  return TRUE;
}

// A page cannot move the browser's cursor.
BOOL SetCursorPos(int, int) { return FALSE; }

// The page's document keeps delivering the mouse while a button is held.
void FollowMouseOutsideWindow(bool) {}

void SendCaptureChanged(HWND loser, HWND taker) {
  FrameworkWindowProcedure(loser, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(taker));
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (rect == nullptr || window == nullptr || window != Framework().window) return FALSE;
  int width = 0, height = 0;
  CanvasSize(&width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

HWND GetForegroundWindow() { return Framework().active ? Framework().window : nullptr; }

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  if (window == nullptr && flags == MONITOR_DEFAULTTONULL) return nullptr;
  return kScreen;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  if (monitor != kScreen || info == nullptr) return FALSE;
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  info->rcMonitor = RECT{0, 0, width, height};
  info->rcWork = info->rcMonitor;
  info->dwFlags = MONITORINFOF_PRIMARY;
  return TRUE;
}

void DragAcceptFiles(HWND window, BOOL accept) {
  if (window != nullptr && window == Framework().window) Framework().acceptsFiles = accept != FALSE;
}

bool AcceptsDroppedFiles(HWND window) {
  return window != nullptr && window == Framework().window && Framework().acceptsFiles;
}
