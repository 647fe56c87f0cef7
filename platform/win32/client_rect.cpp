// GetClientRect (in back-buffer pixels) and GetForegroundWindow (the window with the
// keyboard focus) for the registered windows.
#include <SDL.h>

#include "platform/win32/window_functions.h"
#include "platform/win32/window_registry.h"

BOOL GetClientRect(HWND window, RECT* rect) {
  SDL_Window* sdlWindow = SdlWindowOf(window);
  if (sdlWindow == nullptr || rect == nullptr) return FALSE;
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(sdlWindow, &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

HWND GetForegroundWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  return WindowForSdlWindow(SDL_GetKeyboardFocus());
}
