// StartMainLoop, MakeFrame and RenderAndPresent, alike on both platforms. Each callback
// may change or end the device, so the device is looked up again after each.
#include "platform/framework/core/frame_making.h"

#include "platform/framework/core/device_views.h"
#include "platform/framework/core/platform_part.h"

// Runs the program's frames on the shared core state. StartMainLoop has to succeed first, since it
// checks for a device and sets the running time going. MakeFrame then takes the frame's times from
// the timer, stores them where DXUTGetTime reads them, and lets the move callback run before
// anything is drawn. RenderAndPresent gets its times as arguments and does not touch the timer or
// the frame count.
bool StartMainLoop() {
  FrameworkCore& framework = FrameworkCoreState();
  if (FrameworkDeviceViews().device == nullptr) {
    if (!framework.exitCodeRecorded) {
      framework.exitCode = kExitNoDevice;
      framework.exitCodeRecorded = true;
    }
    return false;
  }
  if (!framework.timerStarted) {
    framework.timer.Reset();
    framework.timerStarted = true;
  }
  return true;
}

void MakeFrame() {
  FrameworkCore& framework = FrameworkCoreState();
  const FrameTimes times = framework.timer.NextFrame();
  framework.time = times.time;
  framework.elapsedTime = times.elapsedTime;
  const Callbacks& callbacks = framework.callbacks;
  if (callbacks.frameMove != nullptr) {
    callbacks.frameMove(times.time, times.elapsedTime, callbacks.frameMoveContext);
  }
  if (FrameworkDeviceViews().device == nullptr) return;
  if (!DXUTIsRenderingPaused() && WindowShowsFrames()) RenderAndPresent(times.time, times.elapsedTime);
  // Counts paused and unshown frames too, so with quitAfterFrame at 3 the third call closes the
  // window even if nothing was drawn.
  ++framework.frameCount;
  const auto quitAfter = framework.switches.quitAfterFrame;
  if (quitAfter && framework.frameCount == *quitAfter) CloseFrameworkWindow();
}

void RenderAndPresent(double time, float elapsedTime) {
  ID3D10Device* device = FrameworkDeviceViews().device;
  if (device == nullptr) return;
  const Callbacks& callbacks = FrameworkCoreState().callbacks;
  if (callbacks.frameRender != nullptr) {
    callbacks.frameRender(device, time, elapsedTime, callbacks.frameRenderContext);
  }
  PresentFrame();
}
