// A drag source of the XDND protocol, as a file manager is one: it offers files as
// text/uri-list to a window that takes drops and hands them over when the window asks.
// xdotool drags no files, so the window tests drop them with this.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class XdndSource {
 public:
  // A connection of its own to the display, and an unmapped window that owns the drag.
  explicit XdndSource(const std::string& displayName);
  ~XdndSource();
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  // Enters target, moves over its middle, drops the files and serves their URIs until the
  // target reports the drop finished. Returns what went wrong, empty on success.
  std::string Drop(Window target, const std::vector<std::filesystem::path>& files,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  void SendToTarget(Window target, Atom type, long l1, long l2, long l3, long l4);
  // Handles events until one is the client message `type`, which is returned in *event.
  bool WaitForMessage(Atom type, const std::string& uris, XEvent* event,
                      std::chrono::steady_clock::time_point deadline);
  void ServeSelection(const XSelectionRequestEvent& request, const std::string& uris);

  Display* display_;
  Window source_ = 0;
};
