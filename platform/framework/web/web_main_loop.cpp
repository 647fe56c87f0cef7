// DXUTMainLoop in the browser: one frame per animation frame (or as soon as the browser
// runs the next task, without vertical sync), the window procedure, and the frame's parts.
// The loop waits for the browser without returning, so that wWinMain and everything it
// holds stay as they are on Linux.
#include <emscripten.h>

#include "platform/d3d10/gl_api.h"
#include "platform/framework/core/frame_making.h"
#include "platform/framework/core/message_callbacks.h"
#include "platform/framework/core/own_messages.h"
#include "platform/framework/web/canvas.h"
#include "platform/framework/web/opened_file.h"
#include "platform/framework/web/web_framework.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// Asking WebGL for errors waits for the GPU process: inside frames the device does not ask,
// and the frames' errors are read this often.
constexpr unsigned long long kFramesPerErrorCheck = 256;

EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  await new Promise((resolve) => requestAnimationFrame(resolve));
});

// A task of its own: the browser handles input and draws the page in between.
EM_ASYNC_JS(void, WaitForNextTask, (), {
  await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
});

// The page's clock at the end of the first frame (for its start-up figure); the page loads
// what it does not need for that frame after it.
EM_JS(void, TellPageTheFirstFrame, (), {
  Module.orbitalFirstFrameAt = performance.now();
  if (Module.orbitalFirstFrameShown) Module.orbitalFirstFrameShown();
});

// The end of the first frame after a file the page gave was handled (shown, or refused
// with a message box), for the page's figures.
EM_JS(void, TellPageThePointFileHandled, (), {
  Module.orbitalPointFileHandledAt = performance.now();
});

EM_JS(void, TellPageTheLoopEnded, (), {
  if (Module.orbitalLoopEnded) Module.orbitalLoopEnded();
});

void Close(WebFramework& framework) {
  if (framework.windowDestroyed) return;
  framework.windowDestroyed = true;
  framework.quitPosted = true;
}

LRESULT HandleOwnMessage(UINT message, WPARAM wParam) {
  WebFramework& framework = Framework();
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) Close(framework);
      break;
    case WM_CLOSE:
    case WM_DESTROY:
      Close(framework);
      break;
    default:
      break;
  }
  HandleOwnMessageAlike(message, wParam);
  return 0;
}

// The canvas left full screen by the browser's own means (Escape), or its page size changed.
void FollowCanvas(WebFramework& framework) {
  if (framework.device.device == nullptr) return;
  if (!framework.settings.windowed && !IsFullScreen()) {
    DXUTToggleFullScreen();
    return;
  }
  int width = 0, height = 0;
  CanvasSize(&width, &height);
  const DXGI_SURFACE_DESC& current = framework.device.backBufferDesc;
  if (static_cast<UINT>(width) != current.Width || static_cast<UINT>(height) != current.Height) {
    ResizeSwapChain();
  }
}

void WaitForBrowser(WebFramework& framework) {
  const CanvasSwapChain* swapChain = framework.device.swapChain;
  if (swapChain != nullptr && swapChain->SyncInterval() == 0) {
    FramesInFlight& frames = framework.device.unpacedFrames;
    frames.FrameMade();
    do {
      WaitForNextTask();
    } while (!frames.RoomForAnother());
  } else {
    WaitForAnimationFrame();
  }
}

// The frame's callbacks with the device's error checks deferred.
struct FrameErrorScope {
  FrameErrorScope() { DeferGlErrorChecks(true); }
  ~FrameErrorScope() { DeferGlErrorChecks(false); }
};

}  // namespace

LRESULT FrameworkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto taken = CallMessageCallbacks(window, message, wParam, lParam)) return *taken;
  return HandleOwnMessage(message, wParam);
}

void PresentFrame() {
  WebFramework& framework = Framework();
  CanvasSwapChain* swapChain = framework.device.swapChain;
  if (swapChain != nullptr) {
    swapChain->Present(framework.settings.syncInterval, 0);
    if (swapChain->PresentCount() == 1 && framework.frameCount == 0) TellPageTheFirstFrame();
  }
}

// The canvas is never minimised.
bool WindowShowsFrames() { return true; }

void CloseFrameworkWindow() { Close(Framework()); }

namespace {

// A frame with the device's error checks deferred; its errors are read every so often.
void MakeCheckedFrame() {
  if (Framework().frameCount % kFramesPerErrorCheck == kFramesPerErrorCheck - 1) {
    ReportDeferredGlErrors();
  }
  const FrameErrorScope deferred;
  MakeFrame();
}

}  // namespace

HRESULT DXUTMainLoop() {
  WebFramework& framework = Framework();
  if (!StartMainLoop()) {
    TellPageTheLoopEnded();
    return E_FAIL;
  }
  while (!framework.quitPosted && framework.device.device != nullptr) {
    const bool fileHandled = OpenPendingPointFile();
    FollowCanvas(framework);
    if (framework.quitPosted || framework.device.device == nullptr) break;
    MakeCheckedFrame();
    if (fileHandled) TellPageThePointFileHandled();
    WaitForBrowser(framework);
  }
  TellPageTheLoopEnded();
  return S_OK;
}
