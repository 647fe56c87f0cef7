// GetCursorPos and SetCursorPos over SDL's global mouse state, in desktop coordinates.
#include <SDL.h>

#include <cstdio>

#include "platform/win32/window_functions.h"

// Both functions pass desktop coordinates straight to SDL and return FALSE while its video
// subsystem is not running.
BOOL GetCursorPos(POINT* point) {
  if (point == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return FALSE;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  *point = POINT{x, y};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return FALSE;
  // SDL returns 0 on success, so any other value is the failure.
  if (SDL_WarpMouseGlobal(x, y) != 0) {
    std::fprintf(stderr, "SetCursorPos: SDL_WarpMouseGlobal failed: %s\n", SDL_GetError());
    return FALSE;
  }
  return TRUE;
}
