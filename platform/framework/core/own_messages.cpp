// HandleOwnMessageAlike: the framework's own messages that no platform treats its own way.
#include "platform/framework/core/own_messages.h"

#include "platform/framework/core/platform_part.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

void HandleOwnMessageAlike(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_PAUSE) DXUTPause(!DXUTIsTimePaused(), false);
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_RETURN) DXUTToggleFullScreen();
      break;
    case WM_ACTIVATEAPP:
      FrameworkCoreState().active = wParam != FALSE;
      break;
    case WM_DROPFILES:
      DragFinish(reinterpret_cast<HDROP>(wParam));  // a drop the message callback left
      break;
    default:
      break;
  }
}
