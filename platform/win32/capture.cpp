// Mouse capture: one window at a time; the window that loses it gets WM_CAPTURECHANGED
// with the window taking it (null when released). SDL keeps delivering the mouse to the
// window while it is captured, also outside it.
#include <SDL.h>

#include <cstdio>

#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

HWND captureWindow = nullptr;

void CaptureSdlMouse(bool capture) {
  static bool failureReported = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE) != 0 && !failureReported) {
    failureReported = true;
    std::fprintf(stderr, "SetCapture: SDL_CaptureMouse failed (%s); the mouse is followed "
                 "only inside the window\n", SDL_GetError());
  }
}

void TellLoser(HWND loser, HWND taker) {
  if (loser != nullptr && loser != taker) {
    SendMessageW(loser, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(taker));
  }
}

}  // namespace

HWND SetCapture(HWND window) {
  const HWND previous = captureWindow;
  captureWindow = window;
  CaptureSdlMouse(window != nullptr);
  TellLoser(previous, window);
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = captureWindow;
  if (previous == nullptr) return TRUE;
  captureWindow = nullptr;
  CaptureSdlMouse(false);
  TellLoser(previous, nullptr);
  return TRUE;
}

HWND GetCapture() { return captureWindow; }
