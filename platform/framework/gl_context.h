// OpenGL 3.3 core contexts on SDL windows, and what their renderer is.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/d3d10/d3d10_types.h"

// Sets the GL attributes that the next window and context are made with.
void SetGlAttributes(UINT sampleCount);

// A context on window, whose pixel format was chosen for sampleCount; current on return,
// null (the reason on stderr) on failure.
SDL_GLContext CreateGlContext(SDL_Window* window, UINT sampleCount);

// False (the reason on stderr) when context cannot be made current on window.
bool MakeGlContextCurrent(SDL_Window* window, SDL_GLContext context);

// The current context's renderer string.
std::string CurrentRendererName();

// WARP for Mesa's and other software rasterizers, HARDWARE otherwise.
D3D10_DRIVER_TYPE DriverTypeOfRenderer(const std::string& rendererName);
