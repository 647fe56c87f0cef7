// StartViewer, MakeViewerFrame and StopViewer over the shell's callbacks.
#include "tests/robustness/viewer_in_process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/hud.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/utf16.h"
#include "tests/support/offscreen_video.h"

namespace {

// MakeViewerFrame calls through these two rather than through the framework. StartViewer
// overwrites them with the callbacks it also registers, so a test's wrapper sees the frames the
// test drives.
LPDXUTCALLBACKFRAMEMOVE registeredFrameMove = UpdateFrame;
LPDXUTCALLBACKD3D10FRAMERENDER registeredFrameRender = RenderFrame;

void SetUpHudOnce() {
  // The static's initialiser runs on the first call in the process, so a second StartViewer leaves
  // the HUD as it is.
  static const bool done = (SetUpHud(), true);
  (void)done;
}

}  // namespace

HRESULT StartViewer(const ViewerStart& start) {
  UseOffscreenSoftwareVideo();
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  unsetenv("ORBITAL_VIEWER_SWITCHES");
  // The working directory belongs to the whole process and stays changed after the test, so later
  // relative paths resolve against this folder. A failure returns before a callback is registered.
  if (chdir(start.workingDirectory.c_str()) != 0) {
    std::perror(start.workingDirectory.c_str());
    return E_FAIL;
  }
  registeredFrameMove = start.frameMove;
  registeredFrameRender = start.frameRender;

  // Registered before DXUTInit and DXUTCreateDevice, since creating the device already calls the
  // acceptable, changing, created and resized callbacks.
  DXUTSetCallbackD3D10DeviceAcceptable(AcceptDevice, nullptr);
  DXUTSetCallbackD3D10DeviceCreated(CreateDeviceObjects, nullptr);
  DXUTSetCallbackD3D10SwapChainResized(ResizeDeviceObjects, nullptr);
  DXUTSetCallbackD3D10SwapChainReleasing(ReleaseSwapChainObjects, nullptr);
  DXUTSetCallbackD3D10DeviceDestroyed(DestroyDeviceObjects, nullptr);
  DXUTSetCallbackD3D10FrameRender(start.frameRender, nullptr);
  DXUTSetCallbackMsgProc(RouteMessage, nullptr);
  DXUTSetCallbackKeyboard(HandleKey, nullptr);
  DXUTSetCallbackFrameMove(start.frameMove, nullptr);
  DXUTSetCallbackDeviceChanging(AdjustDeviceSettings, nullptr);

  const std::u16string switches = Utf8ToUtf16(start.switches);
  HRESULT result = DXUTInit(true, true, switches.c_str(), false);
  if (FAILED(result)) return result;
  DXUTSetCursorSettings(true, true);
  SetUpHudOnce();
  result = DXUTCreateWindow(u"Dadoreza ro Duzozozu");
  if (FAILED(result)) return result;
  // Needs the window's handle, so it follows DXUTCreateWindow.
  DragAcceptFiles(DXUTGetHWND(), TRUE);
  return DXUTCreateDevice(true, 640, 480);
}

void MakeViewerFrame(double time, float elapsedTime) {
  registeredFrameMove(time, elapsedTime, nullptr);
  ID3D10Device* device = DXUTGetD3D10Device();
  // Without a device the frame-move callback has still run; the rendering and the present are
  // skipped.
  if (device == nullptr) return;
  registeredFrameRender(device, time, elapsedTime, nullptr);
  if (IDXGISwapChain* swapChain = DXUTGetDXGISwapChain()) swapChain->Present(0, 0);
}

void StopViewer() { DXUTShutdown(); }
