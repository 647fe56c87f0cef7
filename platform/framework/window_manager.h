// Whether the window system has a window manager that acts on full-screen requests.
#pragma once

#include <SDL.h>

// False only on an X server without a window manager (a bare Xvfb, for instance), where
// nobody resizes a window that asks for full screen.
bool HasWindowManager(SDL_Window* window);
