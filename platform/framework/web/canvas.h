// The page's canvas as the framework's window: its size, the page's title, full screen
// through the Fullscreen API, a fresh canvas for a new context, and the WebGL 2 context.
#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

#include "platform/win32/types.h"

// The canvas's CSS selector for emscripten's HTML5 functions.
constexpr const char* kCanvasTarget = "#canvas";

void SetPageTitle(const std::string& title);
// Sets the canvas's back-buffer size (and its size on the page, one pixel per CSS pixel).
void SetCanvasSize(int width, int height);
void CanvasSize(int* width, int* height);
// The browser window's inner size and the screen's size in CSS pixels.
void ViewportSize(int* width, int* height);
void ScreenSize(int* width, int* height);

// Full screen as the page asks the browser for it; the browser may refuse (no user gesture)
// or leave it by itself (Escape). A request not yet answered counts as full screen; the
// exit is a no-op when the page is windowed.
bool RequestFullScreen();
void ExitFullScreen();
bool IsFullScreen();

// A WebGL 2 context on the canvas, with sampleCount > 1 asking for an antialiased back
// buffer. A canvas keeps the attributes of its first context, so an earlier context's
// canvas is replaced by a fresh one first. 0 when WebGL 2 is not available.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateCanvasContext(UINT sampleCount, bool replaceCanvas);
// The largest sample count the browser's WebGL 2 offers (GL_MAX_SAMPLES), 1 without WebGL 2.
UINT MaxCanvasSamples();
// GL_RENDERER of a WebGL 2 context, or empty.
std::string CanvasRenderer();
