// What the framework tells about its device and activity on SDL (a minimised window is
// not active).
#include "platform/framework/framework_data.h"

bool DXUTIsActive() { return Framework().active && !Framework().minimised; }

bool DXUTIsWindowed() {
  const FrameworkData& framework = Framework();
  return framework.device.device == nullptr || framework.settings.windowed;
}

ID3D10Device* DXUTGetD3D10Device() { return Framework().device.device; }

IDXGISwapChain* DXUTGetDXGISwapChain() { return Framework().device.swapChain; }

ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView() { return Framework().device.renderTargetView; }

ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView() { return Framework().device.depthStencilView; }

const DXGI_SURFACE_DESC* DXUTGetD3D10BackBufferSurfaceDesc() {
  const FrameworkData& framework = Framework();
  return framework.device.device == nullptr ? nullptr : &framework.device.backBufferDesc;
}
