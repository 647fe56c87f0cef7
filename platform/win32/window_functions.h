// Win32 window functions the camera and the scene call: cursor, capture, client size,
// monitors. The framework implements them over SDL (library win32_sdl); tests may link a
// recording stand-in instead.
#pragma once

#include "platform/win32/types.h"

// Cursor position in screen coordinates. Returns FALSE, leaving *point alone, when unknown.
BOOL GetCursorPos(POINT* point);
// Moves the cursor to screen coordinates.
BOOL SetCursorPos(int x, int y);

// Directs mouse input to window until released; the window that loses the capture
// receives WM_CAPTURECHANGED with lParam = the window taking it (null when released).
// Returns the window that had the capture before.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Client rectangle: left = top = 0, right = width, bottom = height. FALSE for an unknown window.
BOOL GetClientRect(HWND window, RECT* rect);
// The window that has the keyboard focus, or null.
HWND GetForegroundWindow();

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

struct MONITORINFO {
  DWORD cbSize;   // set to sizeof(MONITORINFO) by the caller
  RECT rcMonitor; // the whole monitor, in screen coordinates
  RECT rcWork;    // the part not covered by panels and docks
  DWORD dwFlags;  // MONITORINFOF_PRIMARY for the primary monitor
};
constexpr DWORD MONITORINFOF_PRIMARY = 1;

HMONITOR MonitorFromWindow(HWND window, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
