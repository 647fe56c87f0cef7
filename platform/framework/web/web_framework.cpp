// The framework's state in the browser, its failure reports and the queries of its
// clients.
#include "platform/framework/web/web_framework.h"

#include <algorithm>
#include <cstdio>

#include "platform/framework/framework_state.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"

WebFramework& Framework() {
  static WebFramework framework;
  return framework;
}

void ReportFailure(const char16_t* message, int exitCode) {
  WebFramework& framework = Framework();
  framework.exitCode = exitCode;
  framework.exitCodeRecorded = true;
  if (framework.showErrorBoxes) {
    MessageBoxW(framework.window, message, framework.windowTitle.c_str(), MB_ICONERROR | MB_OK);
  } else {
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(message).c_str());
  }
}

Callbacks& FrameworkCallbacks() { return Framework().callbacks; }

// Queries.
double DXUTGetTime() { return Framework().time; }
float DXUTGetElapsedTime() { return Framework().elapsedTime; }
bool DXUTIsActive() { return Framework().active; }
HWND DXUTGetHWND() { return Framework().window; }
int DXUTGetExitCode() { return Framework().exitCode; }

void DXUTPause(bool pauseTime, bool pauseRendering) {
  WebFramework& framework = Framework();
  framework.pauseTimeCount = std::max(0, framework.pauseTimeCount + (pauseTime ? 1 : -1));
  framework.pauseRenderingCount =
      std::max(0, framework.pauseRenderingCount + (pauseRendering ? 1 : -1));
  if (framework.pauseTimeCount > 0) {
    framework.timer.Stop();
  } else {
    framework.timer.Resume();
  }
}
bool DXUTIsTimePaused() { return Framework().pauseTimeCount > 0; }
bool DXUTIsRenderingPaused() { return Framework().pauseRenderingCount > 0; }

DXUTDeviceSettings DXUTGetDeviceSettings() { return Framework().settings; }
const DXUTEnumeration* DXUTGetEnumeration() {
  const auto& enumeration = Framework().enumeration;
  return enumeration ? &*enumeration : nullptr;
}
bool DXUTIsWindowed() {
  const WebFramework& framework = Framework();
  return framework.device.device == nullptr || framework.settings.windowed;
}
const WCHAR* DXUTGetWindowTitle() { return Framework().windowTitle.c_str(); }
ID3D10Device* DXUTGetD3D10Device() { return Framework().device.device; }
IDXGISwapChain* DXUTGetDXGISwapChain() { return Framework().device.swapChain; }
ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView() { return Framework().device.renderTargetView; }
ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView() { return Framework().device.depthStencilView; }
const DXGI_SURFACE_DESC* DXUTGetD3D10BackBufferSurfaceDesc() {
  const WebFramework& framework = Framework();
  return framework.device.device == nullptr ? nullptr : &framework.device.backBufferDesc;
}
