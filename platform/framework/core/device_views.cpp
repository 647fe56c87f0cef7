// The device's views and callbacks, alike on both platforms.
#include "platform/framework/core/device_views.h"

#include <cstdio>

#include "platform/d3d10/gl_device_factory.h"
#include "platform/framework/core/platform_part.h"

// Takes a device from creation to teardown through the program's callbacks. CallNewDeviceCallbacks
// runs the created callback, makes and binds the back buffer's views, then runs the resized
// callback; EndDeviceCallbacks goes back in reverse order. Both work on the shared DeviceViews,
// whose two flags record which steps succeeded, so that teardown after a partial start calls only
// what is due. The device and backBufferDesc must be set beforehand, since the views take their
// size from the latter.
DXGI_SWAP_CHAIN_DESC SwapChainDesc(const DXUTDeviceSettings& settings, HWND window) {
  return DXGI_SWAP_CHAIN_DESC{settings.width, settings.height, settings.backBufferFormat,
                              settings.refreshRateNumerator, settings.refreshRateDenominator,
                              settings.sampleDesc, 2, window, settings.windowed ? TRUE : FALSE};
}

// Binds only after the views were created, so a failure returns with nothing newly bound. A 1280 x
// 720 back buffer gets a viewport of that size at 0, 0 with depth 0 to 1.
HRESULT MakeViews(DeviceViews& objects) {
  const UINT width = objects.backBufferDesc.Width;
  const UINT height = objects.backBufferDesc.Height;
  const HRESULT result = CreateBackBufferViews(objects.device, width, height,
                                               &objects.renderTargetView, &objects.depthStencilView);
  if (FAILED(result)) {
    std::fprintf(stderr, "CreateBackBufferViews(%u x %u) failed with 0x%08X\n", width, height,
                 static_cast<unsigned>(result));
    return result;
  }
  objects.device->OMSetRenderTargets(1, &objects.renderTargetView, objects.depthStencilView);
  const D3D10_VIEWPORT viewport{0, 0, width, height, 0.0f, 1.0f};
  objects.device->RSSetViewports(1, &viewport);
  return S_OK;
}

void ReleaseViews(DeviceViews& objects) {
  SafeRelease(objects.renderTargetView);
  SafeRelease(objects.depthStencilView);
}

HRESULT CallCreated() {
  const Callbacks& callbacks = FrameworkCoreState().callbacks;
  DeviceViews& objects = FrameworkDeviceViews();
  if (callbacks.deviceCreated == nullptr) return S_OK;
  return callbacks.deviceCreated(objects.device, &objects.backBufferDesc,
                                 callbacks.deviceCreatedContext);
}

// A missing callback counts as success. Raising resizedCallbackSucceeded is left to the caller.
HRESULT CallResized() {
  const Callbacks& callbacks = FrameworkCoreState().callbacks;
  DeviceViews& objects = FrameworkDeviceViews();
  if (callbacks.swapChainResized == nullptr) return S_OK;
  return callbacks.swapChainResized(objects.device, FrameworkSwapChain(), &objects.backBufferDesc,
                                    callbacks.swapChainResizedContext);
}

void CallReleasing() {
  // Lowered before the call, so a teardown started from inside the callback does not run it again.
  FrameworkDeviceViews().resizedCallbackSucceeded = false;
  const Callbacks& callbacks = FrameworkCoreState().callbacks;
  if (callbacks.swapChainReleasing != nullptr) {
    callbacks.swapChainReleasing(callbacks.swapChainReleasingContext);
  }
}

// Passes result through so that a caller can clean up, report and return in one statement.
HRESULT AbandonNewDevice(HRESULT result, const char16_t* message, int exitCode) {
  DestroyDevice();
  ReportFailure(message, exitCode);
  return result;
}

HRESULT CallNewDeviceCallbacks() {
  DeviceViews& objects = FrameworkDeviceViews();
  HRESULT result = CallCreated();
  if (FAILED(result)) {
    return AbandonNewDevice(result, u"An error occurred in the device create callback function.",
                            kExitCreateCallbackFailed);
  }
  // Raised before the views are made: if MakeViews fails, the destroyed callback is still due but
  // the releasing one is not.
  objects.createdCallbackSucceeded = true;
  result = MakeViews(objects);
  if (FAILED(result)) {
    return AbandonNewDevice(result, u"Could not create the graphics device.",
                            kExitDeviceCreationFailed);
  }
  result = CallResized();
  if (FAILED(result)) {
    return AbandonNewDevice(result, u"An error occurred in the device reset callback function.",
                            kExitResizeCallbackFailed);
  }
  objects.resizedCallbackSucceeded = true;
  return S_OK;
}

void EndDeviceCallbacks() {
  DeviceViews& objects = FrameworkDeviceViews();
  // Comes before ReleaseViews, so the program's callback runs while the views still exist.
  if (objects.resizedCallbackSucceeded) CallReleasing();
  ReleaseViews(objects);
  if (objects.createdCallbackSucceeded) {
    // Cleared before the call, so a second teardown does not repeat the destroyed callback.
    objects.createdCallbackSucceeded = false;
    const Callbacks& callbacks = FrameworkCoreState().callbacks;
    if (callbacks.deviceDestroyed != nullptr) callbacks.deviceDestroyed(callbacks.deviceDestroyedContext);
  }
  // Bound views hold the device; unbinding them lets the last Release free it.
  if (objects.device != nullptr) objects.device->ClearState();
}
