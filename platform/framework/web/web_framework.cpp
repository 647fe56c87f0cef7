// The framework's state in the browser, callback registration, failure reports and the
// queries of its clients.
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

// Registration.
void DXUTSetCallbackD3D10DeviceAcceptable(LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE callback,
                                          void* userContext) {
  Framework().callbacks.acceptDevice = callback;
  Framework().callbacks.acceptDeviceContext = userContext;
}
void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback, void* userContext) {
  Framework().callbacks.adjustSettings = callback;
  Framework().callbacks.adjustSettingsContext = userContext;
}
void DXUTSetCallbackD3D10DeviceCreated(LPDXUTCALLBACKD3D10DEVICECREATED callback,
                                       void* userContext) {
  Framework().callbacks.deviceCreated = callback;
  Framework().callbacks.deviceCreatedContext = userContext;
}
void DXUTSetCallbackD3D10SwapChainResized(LPDXUTCALLBACKD3D10SWAPCHAINRESIZED callback,
                                          void* userContext) {
  Framework().callbacks.swapChainResized = callback;
  Framework().callbacks.swapChainResizedContext = userContext;
}
void DXUTSetCallbackD3D10SwapChainReleasing(LPDXUTCALLBACKD3D10SWAPCHAINRELEASING callback,
                                            void* userContext) {
  Framework().callbacks.swapChainReleasing = callback;
  Framework().callbacks.swapChainReleasingContext = userContext;
}
void DXUTSetCallbackD3D10DeviceDestroyed(LPDXUTCALLBACKD3D10DEVICEDESTROYED callback,
                                         void* userContext) {
  Framework().callbacks.deviceDestroyed = callback;
  Framework().callbacks.deviceDestroyedContext = userContext;
}
void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback, void* userContext) {
  Framework().callbacks.frameMove = callback;
  Framework().callbacks.frameMoveContext = userContext;
}
void DXUTSetCallbackD3D10FrameRender(LPDXUTCALLBACKD3D10FRAMERENDER callback, void* userContext) {
  Framework().callbacks.frameRender = callback;
  Framework().callbacks.frameRenderContext = userContext;
}
void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback, void* userContext) {
  Framework().callbacks.messageProc = callback;
  Framework().callbacks.messageProcContext = userContext;
}
void DXUTSetCallbackKeyboard(LPDXUTCALLBACKKEYBOARD callback, void* userContext) {
  Framework().callbacks.keyboard = callback;
  Framework().callbacks.keyboardContext = userContext;
}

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
