// The framework's current render-target and depth views, as the scene tests supply them:
// the views of a headless device instead of a window's back buffer.
#pragma once

#include "platform/d3d10/headless_device.h"

// Makes DXUTGetD3D10RenderTargetView and DXUTGetD3D10DepthStencilView return the views of
// `device`, or null for none.
void UseFrameworkViewsOf(const HeadlessDevice* device);
