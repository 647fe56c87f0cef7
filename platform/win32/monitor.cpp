// Monitors are SDL's displays: handle = display index + 1; display 0 is the primary.
#include <SDL.h>

#include <cstdint>

#include "platform/win32/window_functions.h"
#include "platform/win32/window_registry.h"

namespace {

// MonitorFromWindow turns a window into a display index packed in a handle, and GetMonitorInfoW
// unpacks it to ask SDL for the bounds. The added 1 keeps display 0 distinct from the null handle,
// which means no monitor. Both functions give up early while SDL's video subsystem is not running.
HMONITOR MonitorForDisplay(int display) {
  return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(display) + 1);
}

int DisplayOfMonitor(HMONITOR monitor) {
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(monitor)) - 1;
}

RECT RectFrom(const SDL_Rect& rect) {
  // RECT holds edges, not a size: x = 1920 with w = 1280 gives right = 3200.
  return RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

}  // namespace

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1) return nullptr;
  SDL_Window* sdlWindow = SdlWindowOf(window);
  const int display = sdlWindow == nullptr ? -1 : SDL_GetWindowDisplayIndex(sdlWindow);
  if (display >= 0) return MonitorForDisplay(display);
  // Each flag other than MONITOR_DEFAULTTONULL falls back to the primary display.
  return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorForDisplay(0);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  if (info == nullptr || info->cbSize < sizeof(MONITORINFO) || monitor == nullptr) return FALSE;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return FALSE;
  const int display = DisplayOfMonitor(monitor);
  SDL_Rect bounds;
  SDL_Rect usable;
  // An index SDL does not know fails here, before anything is written to *info.
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return FALSE;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = bounds;
  info->rcMonitor = RectFrom(bounds);
  info->rcWork = RectFrom(usable);
  info->dwFlags = display == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
