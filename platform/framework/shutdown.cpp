// The framework's shutdown: the device, then the window; afterwards the framework is as
// at process start. SDL's video stays up until the process ends: quitting it closes the
// display and unloads the GL driver, and Mesa's drivers leak what they allocated when they
// are unloaded; the next start-up in the same process finds it ready.
#include "platform/framework/framework_data.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_registry.h"

void ShutDownFramework(FrameworkData& framework) {
  DestroyDevice();
  DeleteSpareContext();
  if (framework.window != nullptr) {
    UnregisterWindow(framework.window);
    ReleaseCapture();
    SDL_DestroyWindow(framework.sdlWindow);
  }
  framework = FrameworkData{};
}

void DXUTShutdown() { ShutDownFramework(Framework()); }
