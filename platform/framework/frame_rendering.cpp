// A frame's parts on SDL: RenderAndPresent (the render callback may change or end the
// device, so it is looked up again after it), the minimised window, closing.
#include "platform/framework/frame_rendering.h"

#include "platform/framework/framework_data.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

void RenderAndPresent(double time, float elapsedTime) {
  FrameworkData& framework = Framework();
  if (framework.device.device == nullptr) return;
  const Callbacks& callbacks = framework.callbacks;
  if (callbacks.frameRender != nullptr) {
    callbacks.frameRender(framework.device.device, time, elapsedTime, callbacks.frameRenderContext);
  }
  if (framework.device.swapChain != nullptr) {
    framework.device.swapChain->Present(framework.settings.syncInterval, 0);
  }
}

bool WindowShowsFrames() { return !Framework().minimised; }

void CloseFrameworkWindow() { SendMessageW(Framework().window, WM_CLOSE, 0, 0); }
