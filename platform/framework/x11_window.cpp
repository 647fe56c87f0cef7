// What the framework asks of X11 itself: the icon sizes as _NET_WM_ICON, and whether a
// window manager runs. The only file that includes SDL_syswm.h, whose X11 headers define
// None and other names that clash with our enumerators.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

#include "platform/framework/window_icon.h"
#include "platform/framework/window_manager.h"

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

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &value);
  if (value != nullptr) XFree(value);
  return status == Success && count > 0;
}
