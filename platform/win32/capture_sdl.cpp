// Capture on SDL: SDL keeps delivering the mouse to the window while it is captured, also
// outside it; WM_CAPTURECHANGED goes through the window registry.
#include <SDL.h>

#include <cstdio>

#include "platform/win32/capture_platform.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

void FollowMouseOutsideWindow(bool follow) {
  static bool failureReported = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_CaptureMouse(follow ? SDL_TRUE : SDL_FALSE) != 0 && !failureReported) {
    failureReported = true;
    std::fprintf(stderr, "SetCapture: SDL_CaptureMouse failed (%s); the mouse is followed "
                 "only inside the window\n", SDL_GetError());
  }
}

void SendCaptureChanged(HWND loser, HWND taker) {
  SendMessageW(loser, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(taker));
}
