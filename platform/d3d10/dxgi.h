// DXGI: pixel formats, surface descriptions and the swap chain that presents the back buffer.
#pragma once

#include "platform/d3d10/unknown.h"
#include "platform/win32/hresult.h"

enum DXGI_FORMAT : UINT {
  DXGI_FORMAT_UNKNOWN = 0,
  DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
  DXGI_FORMAT_R32G32B32_FLOAT = 6,
  DXGI_FORMAT_R32G32_FLOAT = 16,
  DXGI_FORMAT_R8G8B8A8_UNORM = 28,
  DXGI_FORMAT_R8G8B8A8_UNORM_SRGB = 29,
  DXGI_FORMAT_D32_FLOAT = 40,
  DXGI_FORMAT_R32_FLOAT = 41,
  DXGI_FORMAT_R32_UINT = 42,
  DXGI_FORMAT_D24_UNORM_S8_UINT = 45,
  DXGI_FORMAT_R16_UINT = 57,
  DXGI_FORMAT_R8_UNORM = 61,
  DXGI_FORMAT_A8_UNORM = 65,
  DXGI_FORMAT_B8G8R8A8_UNORM = 87,
};

struct DXGI_SAMPLE_DESC {
  UINT Count;    // samples per pixel; 1 for no multisampling
  UINT Quality;
};

struct DXGI_SURFACE_DESC {
  UINT Width;
  UINT Height;
  DXGI_FORMAT Format;
  DXGI_SAMPLE_DESC SampleDesc;
};

struct DXGI_SWAP_CHAIN_DESC {
  UINT Width;
  UINT Height;
  DXGI_FORMAT Format;
  UINT RefreshRateNumerator;
  UINT RefreshRateDenominator;
  DXGI_SAMPLE_DESC SampleDesc;
  UINT BufferCount;
  HWND OutputWindow;
  BOOL Windowed;
};

// The window's back buffers. The framework owns it; the viewer only passes it along.
struct IDXGISwapChain : IUnknown {
  // Shows the back buffer; syncInterval 0 presents at once, 1 waits for vertical sync.
  virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;
  virtual HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) = 0;
};
