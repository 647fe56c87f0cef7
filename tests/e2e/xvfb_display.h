// A private Xvfb server for one test, so window tests can run in parallel.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

class XvfbDisplay {
 public:
  // Starts Xvfb on a free display number with one screen of the given size.
  XvfbDisplay(int screenWidth = 1024, int screenHeight = 768);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Started() const { return connection_ != nullptr; }
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  // The test's own connection, for reading windows and pixels.
  Display* Connection() const { return connection_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  Display* connection_ = nullptr;
};
