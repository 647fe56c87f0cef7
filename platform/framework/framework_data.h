// The framework's whole state, in one place, and the operations its parts share.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/framework/core/device_change.h"
#include "platform/framework/core/platform_part.h"
#include "platform/framework/swap_chain.h"

// One device: its context, the device, the swap chain and the back-buffer views.
struct DeviceObjects : DeviceViews {
  SDL_GLContext context = nullptr;
  WindowSwapChain* swapChain = nullptr;
};

// The core and what only SDL's window and OpenGL's contexts need.
struct FrameworkData : FrameworkCore {
  bool showCursorWhenFullScreen = true;
  bool clipCursorWhenFullScreen = false;
  bool videoStarted = false;
  bool windowFailed = false;  // DXUTCreateWindow could not make it and said why

  // The window. Its SDL window is replaced when multisampling changes.
  SDL_Window* sdlWindow = nullptr;
  UINT windowSampleCount = 1;  // the multisampling its pixel format was chosen with
  bool coveringDisplay = false;  // full screen as a borderless window (no window manager)
  bool minimised = false;
  bool syncRefusalReported = false;  // the display would not take -forcevsync

  std::optional<DXUTRendererInfo> probedRenderer;  // null when OpenGL 3.3 core failed
  SDL_GLContext spareContext = nullptr;  // the enumeration's, until the first device takes it
  std::vector<DXUTDeviceSettings> acceptedCandidates;  // as enumerated and accepted
  DXUTDisplayMode fullScreenMode{};  // restored when going full screen again
  DeviceObjects device;
};

// Made on first use; its destruction at process exit runs ShutDownFramework.
FrameworkData& Framework();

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

// The framework's window procedure: keyboard callback, message callback, own handling.
LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Turns one SDL event into messages for the window procedure.
void DispatchEvent(const SDL_Event& event);

void ShutDownFramework(FrameworkData& framework);
