// The viewer's entry point: takes the point file's path, registers the shell's callbacks,
// starts the framework and the reading of the point file, sets up the HUD, opens the
// window (which takes dropped point files) with a 640 x 480 device and runs the main loop.
#include "app/data_file_path.h"
#include "app/device_callbacks.h"
#include "app/hud.h"
#include "platform/framework/framework.h"
#include "platform/framework/win_main.h"
#include "platform/win32/drop_files.h"
#include "scene/point_prefetch.h"

int wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  TakeDataFilePath(commandLine);

  DXUTSetCallbackD3D10DeviceAcceptable(AcceptDevice, nullptr);
  DXUTSetCallbackD3D10DeviceCreated(CreateDeviceObjects, nullptr);
  DXUTSetCallbackD3D10SwapChainResized(ResizeDeviceObjects, nullptr);
  DXUTSetCallbackD3D10SwapChainReleasing(ReleaseSwapChainObjects, nullptr);
  DXUTSetCallbackD3D10DeviceDestroyed(DestroyDeviceObjects, nullptr);
  DXUTSetCallbackD3D10FrameRender(RenderFrame, nullptr);
  DXUTSetCallbackMsgProc(RouteMessage, nullptr);
  DXUTSetCallbackKeyboard(HandleKey, nullptr);
  DXUTSetCallbackFrameMove(UpdateFrame, nullptr);
  DXUTSetCallbackDeviceChanging(AdjustDeviceSettings, nullptr);

  DXUTInit(true, true, nullptr, false);
  PrefetchPoints();  // read while the window and the device come up; after the locale is set
  DXUTSetCursorSettings(true, true);
  SetUpHud();
  DXUTCreateWindow(u"Dadoreza ro Duzozozu");
  DragAcceptFiles(DXUTGetHWND(), TRUE);
  DXUTCreateDevice(true, 640, 480);
  DXUTMainLoop();
  return DXUTGetExitCode();
}
