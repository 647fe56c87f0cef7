// A frame's parts on SDL: Present, the minimised window, closing.
#include "platform/framework/frame_rendering.h"

#include "platform/framework/framework_data.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

void PresentFrame() {
  FrameworkData& framework = Framework();
  if (framework.device.swapChain != nullptr) {
    // The interval is read at each present, so changed settings take effect with the next frame.
    framework.device.swapChain->Present(framework.settings.syncInterval, 0);
  }
}

bool WindowShowsFrames() { return !Framework().minimised; }

// Goes through WM_CLOSE, so the window procedure's own handling of a close applies.
void CloseFrameworkWindow() { SendMessageW(Framework().window, WM_CLOSE, 0, 0); }
