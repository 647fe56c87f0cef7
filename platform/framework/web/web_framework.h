// The framework in the browser: its whole state and the operations its parts share. One
// canvas is the window; its WebGL 2 context is the device's; the browser's animation frame
// paces the loop.
#pragma once

#include <emscripten/html5_webgl.h>

#include "platform/framework/core/device_change.h"
#include "platform/framework/core/platform_part.h"
#include "platform/framework/web/canvas_swap_chain.h"
#include "platform/framework/web/frames_in_flight.h"

// The device on the canvas's WebGL 2 context.
struct WebDevice : DeviceViews {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  CanvasSwapChain* swapChain = nullptr;
  FramesInFlight unpacedFrames;  // without vertical sync
};

// The core and what only the canvas needs.
struct WebFramework : FrameworkCore {
  bool acceptsFiles = false;  // DragAcceptFiles
  WebDevice device;
};

WebFramework& Framework();

// The window procedure: keyboard callback, message callback, the framework's own handling.
LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Device life: made on the canvas, resized with it, changed, destroyed.
bool EnsureEnumerated();
void ResizeSwapChain();
