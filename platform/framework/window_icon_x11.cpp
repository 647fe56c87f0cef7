// The icon sizes as X11's _NET_WM_ICON. The only file that includes SDL_syswm.h, whose
// X11 headers define None and other names that clash with our enumerators.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

#include "platform/framework/window_icon.h"

bool SetX11WindowIcons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // Format-32 properties are arrays of long: width, height, then the pixels of each size.
  std::vector<long> property;
  for (const int size : kIconSizes) {
    property.push_back(size);
    property.push_back(size);
    for (const std::uint32_t pixel : DrawOrbitalIcon(size)) property.push_back(pixel);
  }
  Display* display = info.info.x11.display;
  const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
  XFlush(display);
  return true;
}
