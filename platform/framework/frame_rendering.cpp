// A frame's parts on SDL: Present, the minimised window, closing.
#include "platform/framework/core/frame_making.h"

#include <cstdio>

#include "platform/framework/framework_data.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

// Servers such as Xvfb never take a swap interval; that matters only to a user who asked
// for one by a switch, and is said once in the process's life, not at each new device.
void ReportRefusedSyncInterval(FrameworkData& framework) {
  const std::string& refusal = framework.device.swapChain->SyncRefusal();
  if (refusal.empty() || !framework.switches.syncInterval || framework.syncRefusalReported) return;
  std::fprintf(stderr, "Present: the display does not take -forcevsync:%u: %s\n",
               *framework.switches.syncInterval, refusal.c_str());
  framework.syncRefusalReported = true;
}

}  // namespace

void PresentFrame() {
  FrameworkData& framework = Framework();
  if (framework.device.swapChain != nullptr) {
    framework.device.swapChain->Present(framework.settings.syncInterval, 0);
    ReportRefusedSyncInterval(framework);
  }
}

bool WindowShowsFrames() { return !Framework().minimised; }

// Goes through WM_CLOSE, so the window procedure's own handling of a close applies.
void CloseFrameworkWindow() { SendMessageW(Framework().window, WM_CLOSE, 0, 0); }
