// The viewer's window as a user sees it: found by process id, read through X (title,
// client size, pixels) and driven by real input events through xdotool.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "screenshot.h"

// How long a window or the effect of an input may take to show on a loaded 2-core machine.
constexpr std::chrono::seconds kPatience(60);

class ViewerWindow {
 public:
  // Waits until the process has mapped a window; Found() tells whether it did.
  ViewerWindow(Display* display, std::string displayName, pid_t pid,
               std::chrono::milliseconds timeout = kPatience);

  bool Found() const { return window_ != 0; }
  Window Id() const { return window_; }
  std::string Title() const;
  int Width() const;
  int Height() const;
  Screenshot Capture() const;

  // Input, in client coordinates of the window.
  void MoveMouse(int x, int y) const;
  void PressButton(int button) const;
  void ReleaseButton(int button) const;
  void Click(int x, int y) const;
  void Drag(int fromX, int fromY, int toX, int toY) const;
  // Wheel notches away from the user (positive) or towards.
  void Wheel(int x, int y, int notches) const;
  void Key(const std::string& keyName) const;

 private:
  void Xdotool(const std::string& arguments) const;

  Display* display_;
  std::string displayName_;
  Window window_ = 0;
};

// Polls the condition until it holds; false when it still does not after the timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kPatience);
