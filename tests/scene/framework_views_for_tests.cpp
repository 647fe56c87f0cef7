// A test double for the framework's view accessors, over a headless device's views.
#include "tests/scene/framework_views_for_tests.h"

#include "platform/framework/framework.h"

namespace {
const HeadlessDevice* currentDevice = nullptr;
}  // namespace

void UseFrameworkViewsOf(const HeadlessDevice* device) { currentDevice = device; }

ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView() {
  return currentDevice != nullptr ? currentDevice->RenderTargetView() : nullptr;
}

ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView() {
  return currentDevice != nullptr ? currentDevice->DepthStencilView() : nullptr;
}
