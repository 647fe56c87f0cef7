// The device and its back buffer's views as both platforms keep them, and what is done
// with them alike: the swap chain's description, making and releasing the views, and the
// device callbacks in the framework's order.
#pragma once

#include "platform/framework/framework.h"

struct DeviceViews {
  ID3D10Device* device = nullptr;
  ID3D10RenderTargetView* renderTargetView = nullptr;
  ID3D10DepthStencilView* depthStencilView = nullptr;
  DXGI_SURFACE_DESC backBufferDesc{};
  bool createdCallbackSucceeded = false;  // the destroyed callback is due
  bool resizedCallbackSucceeded = false;  // the releasing callback is due
};

DXGI_SWAP_CHAIN_DESC SwapChainDesc(const DXUTDeviceSettings& settings, HWND window);

// The back buffer's views at its size, bound with a viewport covering it.
HRESULT MakeViews(DeviceViews& objects);
void ReleaseViews(DeviceViews& objects);

// A new device that failed: destroyed, the failure reported with its exit code; returns
// result.
HRESULT AbandonNewDevice(HRESULT result, const char16_t* message, int exitCode);
// On a device just made: the created callback, the views, the resized callback; on a
// failure the device is destroyed and the failure reported (with its exit code).
HRESULT CallNewDeviceCallbacks();

// Before a device goes: the releasing and destroyed callbacks as due, the views released
// and the device's state cleared (bound views hold the device).
void EndDeviceCallbacks();

// The device callbacks on the current device; the releasing one marks the resized one
// as no longer due.
HRESULT CallCreated();
HRESULT CallResized();
void CallReleasing();
