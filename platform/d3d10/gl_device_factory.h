// Making a device on an OpenGL context: what the framework and the headless harness call.
#pragma once

#include "platform/d3d10/device.h"

// Creates a device on the OpenGL 3.3 core context that is current on this thread; the
// device uses that context for its whole life and sets the Direct3D default states on it.
HRESULT CreateDeviceOnCurrentGlContext(ID3D10Device** device);

// Views of the context's default framebuffer (the window's back buffer), width x height
// pixels. Make them again after the window's size changes.
HRESULT CreateBackBufferViews(ID3D10Device* device, UINT width, UINT height,
                              ID3D10RenderTargetView** renderTarget,
                              ID3D10DepthStencilView** depthStencil);
