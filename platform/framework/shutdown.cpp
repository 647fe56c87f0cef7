// The framework's shutdown: the device, then the window and SDL's video; afterwards the
// framework is as at process start.
#include "platform/framework/framework_data.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_registry.h"

void ShutDownFramework(FrameworkData& framework) {
  DestroyDevice();
  if (framework.window != nullptr) {
    UnregisterWindow(framework.window);
    ReleaseCapture();
    SDL_DestroyWindow(framework.sdlWindow);
  }
  if (framework.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  framework = FrameworkData{};
}

void DXUTShutdown() { ShutDownFramework(Framework()); }
