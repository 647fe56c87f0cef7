// SDL tries its drivers in order and would end on "offscreen" or "dummy" where no display
// is reachable: a window nobody sees, and a program that never ends. Here each driver that
// can show a window is tried in SDL's order, and the invisible ones are left to programs
// and tests that name them.
#include "platform/framework/video_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool DrawsNowhere(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// libwayland finds the compositor's socket in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a
// full path or WAYLAND_SOCKET hands over a connection; without those it cannot connect and
// only prints a complaint.
bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return IsSet("XDG_RUNTIME_DIR") || IsSet("WAYLAND_SOCKET") || (display != nullptr && display[0] == '/');
}

bool WorthTrying(const char* driver) {
  if (DrawsNowhere(driver)) return false;
  return std::strcmp(driver, "wayland") != 0 || WaylandReachable();
}

}  // namespace

VideoStart StartVideoDriver() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the hint, else the environment
  if (asked != nullptr && *asked != '\0') {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? VideoStart::kStarted : VideoStart::kFailed;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!WorthTrying(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return VideoStart::kStarted;
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return VideoStart::kNoDisplay;
}
