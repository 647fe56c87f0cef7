// The framework's state in the browser, and what its clients ask of its device and
// activity.
#include "platform/framework/web/web_framework.h"

WebFramework& Framework() {
  static WebFramework framework;
  return framework;
}

FrameworkCore& FrameworkCoreState() { return Framework(); }

bool DXUTIsActive() { return Framework().active; }

bool DXUTIsWindowed() {
  const WebFramework& framework = Framework();
  return framework.device.device == nullptr || framework.settings.windowed;
}

ID3D10Device* DXUTGetD3D10Device() { return Framework().device.device; }
IDXGISwapChain* DXUTGetDXGISwapChain() { return Framework().device.swapChain; }
ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView() { return Framework().device.renderTargetView; }
ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView() { return Framework().device.depthStencilView; }
const DXGI_SURFACE_DESC* DXUTGetD3D10BackBufferSurfaceDesc() {
  const WebFramework& framework = Framework();
  return framework.device.device == nullptr ? nullptr : &framework.device.backBufferDesc;
}
