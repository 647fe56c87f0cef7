// TDXScene: the abstract scene the shell holds and forwards the framework's callbacks to.
#pragma once

#include "platform/d3d10/device.h"
#include "platform/d3d10/dxgi.h"
#include "platform/win32/types.h"

class TDXScene {
 public:
  TDXScene() = default;
  // Derived scenes are deleted through a TDXScene pointer.
  virtual ~TDXScene() = default;

  // Makes the scene's device objects on a newly created device. Returns 0, or the
  // failing call's negative result.
  virtual HRESULT CreateResources(ID3D10Device* device) = 0;
  // Advances the scene to running time `time` (seconds since start, not a delta);
  // `elapsedTime` is the time since the previous frame. Always returns 0.
  virtual int Update(double time, float elapsedTime, void* userContext) = 0;
  // Draws one frame into the framework's current views. Always returns 0.
  virtual int Render(ID3D10Device* device, double time, float elapsedTime,
                     void* userContext) = 0;
  // Adapts the scene to a created or resized back buffer. Returns 0 on success.
  virtual HRESULT Resize(ID3D10Device* device, IDXGISwapChain* swapChain,
                         const DXGI_SURFACE_DESC* backBufferDesc, void* userContext) = 0;
  // A window message the HUD did not take; a scene that does not care ignores it.
  virtual LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

  // While true the scene turns its model with time; the HUD's spin button flips it.
  bool rotationAnimation = true;
};
