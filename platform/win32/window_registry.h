// The framework's windows as Win32 handles: each HWND stands for one SDL window and
// the window procedure that receives its messages. Used by the framework and the Win32
// functions over SDL; the viewer only ever sees the HWND.
#pragma once

#include <SDL.h>

#include "platform/win32/types.h"

using WindowProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A new handle for sdlWindow whose messages go to procedure.
HWND RegisterWindow(SDL_Window* sdlWindow, WindowProcedure procedure);
// The handle keeps its identity while the SDL window behind it is replaced.
void RebindWindow(HWND window, SDL_Window* sdlWindow);
// Forgets the handle (the SDL window itself is destroyed by its owner).
void UnregisterWindow(HWND window);

// Null for an unknown handle or window.
SDL_Window* SdlWindowOf(HWND window);
HWND WindowForSdlWindow(SDL_Window* sdlWindow);
HWND WindowForSdlWindowId(Uint32 windowId);

// Calls the window's procedure at once; 0 for an unknown window.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
