// DXUTMainLoop: all waiting events first, then one frame; at the end, the screenshot.
#include <cstdio>

#include "platform/framework/core/exit_codes.h"
#include "platform/framework/core/frame_making.h"
#include "platform/framework/framework_data.h"
#include "platform/framework/png_writer.h"

namespace {

// A window that shows nothing need not spin: wait a little for an event.
constexpr int kIdleWaitMilliseconds = 50;

void PumpEvents(bool waitBriefly) {
  SDL_Event event;
  if (waitBriefly && SDL_WaitEventTimeout(&event, kIdleWaitMilliseconds) != 0) DispatchEvent(event);
  while (SDL_PollEvent(&event) != 0) DispatchEvent(event);
}

bool WriteScreenshot(const FrameworkData& framework) {
  const std::string& path = *framework.switches.screenshotPath;
  const WindowSwapChain* swapChain = framework.device.swapChain;
  if (swapChain == nullptr || swapChain->LastFrame().empty()) {
    std::fprintf(stderr, "-screenshot:%s: no frame was presented\n", path.c_str());
    return false;
  }
  return WritePng(path, static_cast<int>(swapChain->LastFrameWidth()),
                  static_cast<int>(swapChain->LastFrameHeight()), swapChain->LastFrame());
}

// A screenshot that was asked for and is missing fails the run, unless it failed before.
void RecordMissingScreenshot(FrameworkData& framework) {
  if (framework.exitCode != 0) return;
  framework.exitCode = kExitScreenshotNotWritten;
  framework.exitCodeRecorded = true;
}

}  // namespace

HRESULT DXUTMainLoop() {
  FrameworkData& framework = Framework();
  if (!StartMainLoop()) return E_FAIL;
  while (!framework.quitPosted && framework.device.device != nullptr) {
    PumpEvents(DXUTIsRenderingPaused() || framework.minimised);
    if (framework.quitPosted || framework.device.device == nullptr) break;
    MakeFrame();
  }
  if (framework.switches.screenshotPath && !WriteScreenshot(framework))
    RecordMissingScreenshot(framework);
  return S_OK;
}
