// MakeFrame and RenderAndPresent. Each callback may change or end the device, so the
// device is looked up again after each.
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

void MakeFrame() {
  FrameworkData& framework = Framework();
  const FrameTimes times = framework.timer.NextFrame();
  framework.time = times.time;
  framework.elapsedTime = times.elapsedTime;
  const Callbacks& callbacks = framework.callbacks;
  if (callbacks.frameMove != nullptr) {
    callbacks.frameMove(times.time, times.elapsedTime, callbacks.frameMoveContext);
  }
  if (framework.device.device == nullptr) return;
  if (!DXUTIsRenderingPaused() && !framework.minimised) RenderAndPresent(times.time, times.elapsedTime);
  ++framework.frameCount;
  const auto quitAfter = framework.switches.quitAfterFrame;
  if (quitAfter && framework.frameCount == *quitAfter) SendMessageW(framework.window, WM_CLOSE, 0, 0);
}
