// The framework in the browser: its whole state and the operations its parts share. One
// canvas is the window; its WebGL 2 context is the device's; the browser's animation frame
// paces the loop.
#pragma once

#include <emscripten/html5_webgl.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/framework/callbacks.h"
#include "platform/framework/exit_codes.h"
#include "platform/framework/frame_timer.h"
#include "platform/framework/framework.h"
#include "platform/framework/switches.h"
#include "platform/framework/web/canvas_swap_chain.h"

struct WebDevice {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  ID3D10Device* device = nullptr;
  CanvasSwapChain* swapChain = nullptr;
  ID3D10RenderTargetView* renderTargetView = nullptr;
  ID3D10DepthStencilView* depthStencilView = nullptr;
  DXGI_SURFACE_DESC backBufferDesc{};
  bool createdCallbackSucceeded = false;
  bool resizedCallbackSucceeded = false;
};

struct WebFramework {
  Callbacks callbacks;
  FrameworkSwitches switches;
  bool initialised = false;
  bool showErrorBoxes = true;

  std::u16string windowTitle;
  HWND window = nullptr;
  bool windowDestroyed = false;
  bool active = true;
  bool acceptsFiles = false;  // DragAcceptFiles

  std::optional<DXUTEnumeration> enumeration;
  DXUTDeviceSettings settings{};
  UINT windowedWidth = 0;
  UINT windowedHeight = 0;
  WebDevice device;
  int deviceChangeDepth = 0;

  FrameTimer timer{MonotonicSeconds};
  bool timerStarted = false;
  double time = 0.0;
  float elapsedTime = 0.0f;
  int pauseTimeCount = 0;
  int pauseRenderingCount = 0;
  unsigned long long frameCount = 0;
  bool quitPosted = false;

  int exitCode = 0;
  bool exitCodeRecorded = false;
};

WebFramework& Framework();

// Records the code and shows the message in the page's message box (stderr when boxes are
// off), captioned with the window's caption.
void ReportFailure(const char16_t* message, int exitCode);

// The window procedure: keyboard callback, message callback, the framework's own handling.
LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One frame: move, render, present (the browser shows it when the frame's task ends).
void MakeFrame();
void RenderAndPresent(double time, float elapsedTime);

// Device life: made on the canvas, resized with it, changed, destroyed.
bool EnsureEnumerated();
HRESULT ChangeDevice(DXUTDeviceSettings settings);
void ResizeSwapChain();
void DestroyDevice();
