// The framework's whole state, in one place, and the operations its parts share.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/framework/callbacks.h"
#include "platform/framework/exit_codes.h"
#include "platform/framework/frame_timer.h"
#include "platform/framework/framework.h"
#include "platform/framework/switches.h"
#include "platform/framework/swap_chain.h"

// One device: its context, the device, the swap chain and the back-buffer views.
struct DeviceObjects {
  SDL_GLContext context = nullptr;
  ID3D10Device* device = nullptr;
  WindowSwapChain* swapChain = nullptr;
  ID3D10RenderTargetView* renderTargetView = nullptr;
  ID3D10DepthStencilView* depthStencilView = nullptr;
  DXGI_SURFACE_DESC backBufferDesc{};
  bool createdCallbackSucceeded = false;  // the destroyed callback is due
  bool resizedCallbackSucceeded = false;  // the releasing callback is due
};

struct FrameworkData {
  Callbacks callbacks;
  FrameworkSwitches switches;
  bool initialised = false;
  bool showErrorBoxes = true;
  bool showCursorWhenFullScreen = true;
  bool clipCursorWhenFullScreen = false;
  bool videoStarted = false;
  bool windowFailed = false;  // DXUTCreateWindow could not make it and said why

  // The window. Its SDL window is replaced when multisampling changes.
  std::u16string windowTitle;
  HWND window = nullptr;
  SDL_Window* sdlWindow = nullptr;
  UINT windowSampleCount = 1;  // the multisampling its pixel format was chosen with
  bool coveringDisplay = false;  // full screen as a borderless window (no window manager)
  bool windowDestroyed = false;
  bool minimised = false;
  bool active = true;

  std::optional<DXUTRendererInfo> probedRenderer;  // null when OpenGL 3.3 core failed
  SDL_GLContext spareContext = nullptr;  // the enumeration's, until the first device takes it
  std::optional<DXUTEnumeration> enumeration;
  std::vector<DXUTDeviceSettings> acceptedCandidates;  // as enumerated and accepted
  DXUTDeviceSettings settings{};
  UINT windowedWidth = 0;  // restored when leaving full screen
  UINT windowedHeight = 0;
  DXUTDisplayMode fullScreenMode{};  // restored when going full screen again
  DeviceObjects device;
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

// Made on first use; its destruction at process exit runs ShutDownFramework.
FrameworkData& Framework();

// Records the code, and shows the message in an error box captioned with the window's
// caption unless boxes are off (then it goes to stderr).
void ReportFailure(const char16_t* message, int exitCode);

// Pixel size of the window's back buffer.
void BackBufferSizeOfWindow(UINT* width, UINT* height);
// Sizes and places the window for settings (windowed or full screen); the back-buffer
// size it ends with is written back into *settings.
HRESULT ApplyWindowMode(DXUTDeviceSettings* settings);
// Shows or hides and clips the cursor for the current mode.
void ApplyCursorSettings();
// A new SDL window with the pixel format for sampleCount, replacing the current one.
HRESULT RecreateWindowForSamples(UINT sampleCount);

// Finds the renderer and its multisample counts on a new context of the window, kept as
// the spare context. On failure probedRenderer stays empty (the reason is on stderr).
void ProbeRenderer();
// The spare context, for the device made next on the window it was made for; null when
// there is none. The caller owns it.
SDL_GLContext TakeSpareContext();
// Deletes the spare context, if any (before its window goes).
void DeleteSpareContext();
// Enumerates once and calls AcceptDevice per candidate; false when nothing is usable
// (the failure has been reported).
bool EnsureEnumerated();

// Release, views again, resized callback, at the window's current size.
void ResizeSwapChain();
// Moves to the settings (the device-changing callback runs first).
HRESULT ChangeDevice(DXUTDeviceSettings settings);
// Releasing and destroyed callbacks as due, then the device and its context.
void DestroyDevice();

// The framework's window procedure: keyboard callback, message callback, own handling.
LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Turns one SDL event into messages for the window procedure.
void DispatchEvent(const SDL_Event& event);

void ShutDownFramework(FrameworkData& framework);
