// The stand-in's Win32 window functions: cursor, capture, client size and monitors.
#include "platform/win32/window_functions.h"

#include "tests/support/recording_platform.h"

using recording::Call;
using recording::CallKind;
using recording::Platform;

// Each function first records its call in the one recording::Platform(), so calls that then fail
// are recorded too, and only then reads or changes that state. What a setter stores is what the
// matching getter later reports: SetCursorPos feeds GetCursorPos, and SetCapture and
// ReleaseCapture feed GetCapture. Window size and monitor answers come from fields that these
// functions only read.
BOOL GetCursorPos(POINT* point) {
  auto& platform = Platform();
  platform.Record({CallKind::GetCursorPos, nullptr, 0, 0, 0});
  // On failure the caller's point keeps its old value.
  if (!platform.cursorKnown) return FALSE;
  *point = platform.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  auto& platform = Platform();
  platform.Record({CallKind::SetCursorPos, nullptr, x, y, 0});
  ++platform.setCursorPosCount;
  // cursorKnown is not touched here, so GetCursorPos goes on failing after a move if it was false
  // before.
  platform.cursor = {x, y};
  return TRUE;
}

HWND SetCapture(HWND window) {
  auto& platform = Platform();
  platform.Record({CallKind::SetCapture, window, 0, 0, 0});
  ++platform.setCaptureCount;
  // Read before the overwrite, since the caller gets the window that held the capture until now.
  const HWND previous = platform.capture;
  platform.capture = window;
  return previous;
}

BOOL ReleaseCapture() {
  auto& platform = Platform();
  platform.Record({CallKind::ReleaseCapture, nullptr, 0, 0, 0});
  ++platform.releaseCaptureCount;
  platform.capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  auto& platform = Platform();
  platform.Record({CallKind::GetCapture, nullptr, 0, 0, 0});
  return platform.capture;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  auto& platform = Platform();
  platform.Record({CallKind::GetClientRect, window, 0, 0, 0});
  // The null test matters when foregroundWindow is itself null: without it a null window would
  // match and get a size.
  const bool known = window != nullptr &&
                     (window == platform.foregroundWindow || window == platform.frameworkWindow);
  if (!known) return FALSE;
  *rect = {0, 0, platform.clientWidth, platform.clientHeight};
  return TRUE;
}

HWND GetForegroundWindow() {
  auto& platform = Platform();
  platform.Record({CallKind::GetForegroundWindow, nullptr, 0, 0, 0});
  return platform.foregroundWindow;
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  auto& platform = Platform();
  platform.Record({CallKind::MonitorFromWindow, window, 0, 0, flags});
  return recording::kMonitor;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  auto& platform = Platform();
  platform.Record({CallKind::GetMonitorInfo, nullptr, 0, 0, 0});
  // As in Win32, the caller must fill in cbSize before the call; otherwise info is left unwritten.
  if (!platform.monitorKnown || monitor != recording::kMonitor || info == nullptr ||
      info->cbSize != sizeof(MONITORINFO))
    return FALSE;
  info->rcMonitor = platform.monitorRect;
  info->rcWork = platform.monitorRect;
  info->dwFlags = MONITORINFOF_PRIMARY;
  return TRUE;
}
