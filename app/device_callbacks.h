// The framework's device and frame callbacks: they make and release the shell's
// per-device objects, keep the HUD in the top-right corner and forward frames to the
// scene or, while it is shown, to the settings dialog.
#pragma once

#include "platform/framework/framework.h"

bool AcceptDevice(UINT adapterOrdinal, UINT outputOrdinal, D3D10_DRIVER_TYPE driverType,
                  DXGI_FORMAT backBufferFormat, bool windowed, void* userContext);
bool AdjustDeviceSettings(DXUTDeviceSettings* deviceSettings, void* userContext);
HRESULT CreateDeviceObjects(ID3D10Device* device, const DXGI_SURFACE_DESC* backBufferDesc,
                            void* userContext);
HRESULT ResizeDeviceObjects(ID3D10Device* device, IDXGISwapChain* swapChain,
                            const DXGI_SURFACE_DESC* backBufferDesc, void* userContext);
void UpdateFrame(double time, float elapsedTime, void* userContext);
void RenderFrame(ID3D10Device* device, double time, float elapsedTime, void* userContext);
void ReleaseSwapChainObjects(void* userContext);
void DestroyDeviceObjects(void* userContext);

// The HUD panel's size; it sits at (back-buffer width - kHudSize, 0).
constexpr int kHudSize = 170;
