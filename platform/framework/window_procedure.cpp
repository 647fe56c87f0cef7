// The framework's window procedure: the keyboard callback for keys, then the message
// callback, then, unless that callback took the message, the framework's own handling
// (which releases a drop of files the callback did not take).
#include "platform/framework/core/frame_making.h"
#include "platform/framework/core/message_callbacks.h"
#include "platform/framework/core/own_messages.h"
#include "platform/framework/framework_data.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

// The flag pairs one DXUTPause(true, true) with one DXUTPause(false, false), however many
// SIZE_MINIMIZED messages arrive in a row.
void OnSize(FrameworkData& framework, WPARAM kind) {
  if (kind == SIZE_MINIMIZED) {
    if (!framework.minimised) {
      framework.minimised = true;
      DXUTPause(true, true);
    }
    return;
  }
  if (framework.minimised) {
    framework.minimised = false;
    DXUTPause(false, false);
  }
  UINT width = 0;
  UINT height = 0;
  BackBufferSizeOfWindow(&width, &height);
  const DXGI_SURFACE_DESC& current = framework.device.backBufferDesc;
  // A restore to the same size, say 800 x 600 again, leaves the swap chain alone.
  if (framework.device.device != nullptr && (width != current.Width || height != current.Height)) {
    ResizeSwapChain();
  }
}

void OnClose(FrameworkData& framework, HWND window) {
  if (framework.windowDestroyed) return;
  // Set before WM_DESTROY is sent: that message runs the callbacks at once, and a WM_CLOSE sent
  // from one of them must return above.
  framework.windowDestroyed = true;
  SDL_HideWindow(framework.sdlWindow);
  SendMessageW(window, WM_DESTROY, 0, 0);
}

LRESULT HandleOwnMessage(HWND window, UINT message, WPARAM wParam) {
  FrameworkData& framework = Framework();
  switch (message) {
    case WM_KEYDOWN:
      // Going through WM_CLOSE lets the message callbacks take the request before OnClose runs.
      if (wParam == VK_ESCAPE) SendMessageW(window, WM_CLOSE, 0, 0);
      break;
    case WM_SIZE:
      OnSize(framework, wParam);
      break;
    case WM_PAINT:
      // A paint draws here only while rendering is paused, reusing the stored times.
      if (DXUTIsRenderingPaused()) RenderAndPresent(framework.time, framework.elapsedTime);
      break;
    case WM_CLOSE:
      OnClose(framework, window);
      break;
    case WM_DESTROY:
      framework.quitPosted = true;
      break;
    default:
      break;
  }
  // Messages handled in the switch reach this too, since their cases break rather than return.
  HandleOwnMessageAlike(message, wParam);
  return 0;
}

}  // namespace

LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The optional is tested, not the result in it, so a callback that answers 0 has still taken the
  // message.
  if (const auto taken = CallMessageCallbacks(window, message, wParam, lParam)) return *taken;
  return HandleOwnMessage(window, message, wParam);
}
