// The viewer's window as a user sees it: found by process id, read through X (title,
// client size, pixels) and driven by real input events through xdotool.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first

  const std::uint8_t* At(int x, int y) const { return &rgb[3 * (y * width + x)]; }
};

class ViewerWindow {
 public:
  // Waits until the process has mapped a window; Found() tells whether it did.
  ViewerWindow(Display* display, std::string displayName, pid_t pid,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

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

// Waits for frames to be drawn after an input.
void LetFramesPass(std::chrono::milliseconds time = std::chrono::milliseconds(400));
