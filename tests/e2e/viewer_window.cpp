// Finds the window whose _NET_WM_PID is the viewer's; pixels come from XGetImage.
#include "viewer_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Reads at most 65536 units of 32 bits (256 KiB) of a window property as raw bytes. The result is
// empty when the window lacks the property or holds it under another type, so callers check the
// size before looking inside.
std::vector<unsigned char> Property(Display* display, Window window, const char* name,
                                    Atom type) {
  Atom actualType;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  std::vector<unsigned char> bytes;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType,
                         &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items back as longs.
    const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    // count is in items, not bytes: one 32-bit value takes 8 bytes here where long has 8.
    bytes.assign(data, data + count * itemSize);
    XFree(data);
  }
  return bytes;
}

// IsViewable also needs every ancestor mapped, so a mapped window inside an unmapped parent does
// not count.
bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Searches depth first below parent, which is not tested itself, and returns 0 for no match. A
// window with the right pid that is not viewable is still descended into, so a viewable one inside
// it can be found.
Window FindWindowOfProcess(Display* display, Window parent, pid_t pid) {
  Window root, ancestor, *children = nullptr;
  unsigned int count = 0;
  // Fails for a window that went away after it was listed; that branch then counts as empty and
  // the caller's search goes on.
  if (!XQueryTree(display, parent, &root, &ancestor, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    const auto owner = Property(display, children[i], "_NET_WM_PID", XA_CARDINAL);
    // The size check comes first because a window without the property yields no bytes to read.
    if (owner.size() >= sizeof(long) && *reinterpret_cast<const long*>(owner.data()) == pid &&
        IsMapped(display, children[i]))
      found = children[i];
    else
      found = FindWindowOfProcess(display, children[i], pid);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// An empty shot, which a failed Capture() returns, counts as showing nothing, and so does an
// entirely black frame.
bool ShowsAnything(const Screenshot& shot) {
  for (std::uint8_t value : shot.rgb)
    if (value != 0) return true;
  return false;
}

}  // namespace

// Both waits share one deadline. If it passes during the second, window_ stays set, so Found() is
// true although only black has been seen.
ViewerWindow::ViewerWindow(Display* display, std::string displayName, pid_t pid,
                           std::chrono::milliseconds timeout)
    : display_(display), displayName_(std::move(displayName)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (window_ == 0 && std::chrono::steady_clock::now() < deadline) {
    window_ = FindWindowOfProcess(display_, DefaultRootWindow(display_), pid);
    if (window_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A mapped window may not have shown its first frame yet: wait until it draws something.
  while (window_ != 0 && std::chrono::steady_clock::now() < deadline && !ShowsAnything(Capture()))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

std::string ViewerWindow::Title() const {
  const auto title = Property(display_, window_, "_NET_WM_NAME",
                              XInternAtom(display_, "UTF8_STRING", False));
  return std::string(title.begin(), title.end());
}

int ViewerWindow::Width() const {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window_, &attributes);
  return attributes.width;
}

int ViewerWindow::Height() const {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window_, &attributes);
  return attributes.height;
}

// Returns an empty Screenshot if the server refuses the image, for instance because the window
// shrank after its size was read.
Screenshot ViewerWindow::Capture() const {
  Screenshot shot;
  shot.width = Width();
  shot.height = Height();
  XImage* image = XGetImage(display_, window_, 0, 0, shot.width, shot.height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  shot.rgb.resize(3 * shot.width * shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Rows run from the top, three bytes a pixel: at width 100, pixel (5, 2) starts at 3 * 205 =
      // 615.
      std::uint8_t* out = &shot.rgb[3 * (y * shot.width + x)];
      // Takes red from bits 16 to 23, as on a 24-bit RGB screen: 0x336699 becomes 51, 102, 153.
      out[0] = (pixel >> 16) & 0xFF;
      out[1] = (pixel >> 8) & 0xFF;
      out[2] = pixel & 0xFF;
    }
  XDestroyImage(image);
  return shot;
}

// Blocks until xdotool exits, which keeps successive inputs in order. The shell splits the
// arguments, and DISPLAY is set for this one command only.
void ViewerWindow::Xdotool(const std::string& arguments) const {
  const std::string command = "DISPLAY=" + displayName_ + " xdotool " + arguments;
  std::system(command.c_str());
}

void ViewerWindow::MoveMouse(int x, int y) const {
  Xdotool("mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " +
          std::to_string(y));
}

void ViewerWindow::PressButton(int button) const { Xdotool("mousedown " + std::to_string(button)); }

void ViewerWindow::ReleaseButton(int button) const { Xdotool("mouseup " + std::to_string(button)); }

void ViewerWindow::Click(int x, int y) const {
  MoveMouse(x, y);
  Xdotool("click 1");
}

void ViewerWindow::Drag(int fromX, int fromY, int toX, int toY) const {
  MoveMouse(fromX, fromY);
  PressButton(1);
  constexpr int kSteps = 8;
  // Multiplying before dividing makes the last step land exactly on the end: from 10 to 30, x goes
  // 12, 15, 17 and so on to 30.
  for (int step = 1; step <= kSteps; ++step)
    MoveMouse(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  ReleaseButton(1);
}

// X reports the wheel as buttons, 4 for up and 5 for down, so -3 notches are three clicks of
// button 5.
void ViewerWindow::Wheel(int x, int y, int notches) const {
  MoveMouse(x, y);
  const int button = notches > 0 ? 4 : 5;
  Xdotool("click --repeat " + std::to_string(std::abs(notches)) + " --delay 30 " +
          std::to_string(button));
}

void ViewerWindow::Key(const std::string& keyName) const {
  // The key command names no window and goes to whichever has the focus, so the focus must have
  // arrived first.
  Xdotool("windowfocus --sync " + std::to_string(window_));
  Xdotool("key " + keyName);
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
