// What the framework tells about itself alike on both platforms: time, pause, window,
// settings, enumeration, exit code, device; and the callbacks it keeps.
#include <algorithm>

#include "platform/framework/core/device_views.h"
#include "platform/framework/core/platform_part.h"

// Answers the program's questions from the shared core state and from the platform's device views,
// looked up afresh at each call so that the answers follow a device change. DXUTPause is the one
// that alters state itself: its two counts decide whether time and rendering stand still, and it
// drives the frame timer to match.
Callbacks& FrameworkCallbacks() { return FrameworkCoreState().callbacks; }

double DXUTGetTime() { return FrameworkCoreState().time; }


HWND DXUTGetHWND() { return FrameworkCoreState().window; }

int DXUTGetExitCode() { return FrameworkCoreState().exitCode; }

void DXUTPause(bool pauseTime, bool pauseRendering) {
  FrameworkCore& framework = FrameworkCoreState();
  // Pauses nest: two need two resumes. False is a step down, not "leave as it is", and stopping at
  // 0 keeps a surplus resume from cancelling a later pause.
  framework.pauseTimeCount = std::max(0, framework.pauseTimeCount + (pauseTime ? 1 : -1));
  framework.pauseRenderingCount =
      std::max(0, framework.pauseRenderingCount + (pauseRendering ? 1 : -1));
  if (framework.pauseTimeCount > 0) {
    framework.timer.Stop();
  } else {
    framework.timer.Resume();
  }
}

bool DXUTIsTimePaused() { return FrameworkCoreState().pauseTimeCount > 0; }

bool DXUTIsRenderingPaused() { return FrameworkCoreState().pauseRenderingCount > 0; }

DXUTDeviceSettings DXUTGetDeviceSettings() { return FrameworkCoreState().settings; }

const DXUTEnumeration* DXUTGetEnumeration() {
  const auto& enumeration = FrameworkCoreState().enumeration;
  return enumeration ? &*enumeration : nullptr;
}


bool DXUTIsWindowed() {
  // Without a device the answer is true, whatever the settings hold.
  return FrameworkDeviceViews().device == nullptr || FrameworkCoreState().settings.windowed;
}

ID3D10Device* DXUTGetD3D10Device() { return FrameworkDeviceViews().device; }

IDXGISwapChain* DXUTGetDXGISwapChain() { return FrameworkSwapChain(); }

ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView() { return FrameworkDeviceViews().renderTargetView; }

ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView() { return FrameworkDeviceViews().depthStencilView; }

const DXGI_SURFACE_DESC* DXUTGetD3D10BackBufferSurfaceDesc() {
  const DeviceViews& device = FrameworkDeviceViews();
  // Points at the live description, whose size changes when the back buffer is resized.
  return device.device == nullptr ? nullptr : &device.backBufferDesc;
}
