// XdndEnter, XdndPosition, XdndStatus, XdndDrop, the selection request and XdndFinished,
// in the order version 5 of the protocol exchanges them.
#include "xdnd_source.h"

#include <poll.h>

#include <cctype>

#include <cstdio>

namespace {

// Sent in the top byte of the second word of XdndEnter: 5 << 24 is 0x05000000.
constexpr long kXdndVersion = 5;

// file:// URIs, one a line ending in CR LF, with every byte outside the unreserved ones
// percent-encoded.
std::string UriList(const std::vector<std::filesystem::path>& files) {
  std::string list;
  for (const std::filesystem::path& file : files) {
    list += "file://";
    // Unsigned, because isalnum is undefined for negative values, which bytes of UTF-8 names could
    // otherwise be.
    for (const unsigned char c : file.string()) {
      const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
      if (plain) {
        list += static_cast<char>(c);
      } else {
        // Room for the percent sign, two hex digits and the terminating null.
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        list += escaped;
      }
    }
    list += "\r\n";
  }
  return list;
}

// Creates the atom if the server lacks it. Atoms are shared by all clients of a server, so the
// target sees the same values.
Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

// If the display does not open, source_ stays 0 and Drop() reports it instead of the constructor.
XdndSource::XdndSource(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {
  if (display_ != nullptr)
    source_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

XdndSource::~XdndSource() {
  if (display_ == nullptr) return;
  // The window must go while its connection is still open.
  if (source_ != 0) XDestroyWindow(display_, source_);
  XCloseDisplay(display_);
}

// Every message carries source_ in its first word, which tells the target where to send its
// replies. With an empty event mask the server delivers to the client that created the target,
// whatever events that client selected.
void XdndSource::SendToTarget(Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display_;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source_);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display_, target, False, NoEventMask, &event);
  XFlush(display_);
}

void XdndSource::ServeSelection(const XSelectionRequestEvent& request, const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display_;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor it was refused; this answer stands for every target except
  // text/uri-list.
  reply.xselection.property = None;
  if (request.target == AtomOf(display_, "text/uri-list")) {
    // The data has to be in place before the notify below, since the requestor reads the property
    // once notified.
    XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                    static_cast<int>(uris.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
  XFlush(display_);
}

// Selection requests are answered during any wait, so a target may ask for the URIs before or
// after the drop. Other events are discarded, and *event is overwritten even when the result is
// false.
bool XdndSource::WaitForMessage(Atom type, const std::string& uris, XEvent* event,
                                std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    // Xlib's queue is drained before polling: events it has already read no longer make the socket
    // readable, and poll would sleep past them.
    while (XPending(display_) > 0) {
      XNextEvent(display_, event);
      if (event->type == SelectionRequest) ServeSelection(event->xselectionrequest, uris);
      if (event->type == ClientMessage && event->xclient.message_type == type) return true;
    }
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    // Waking every 50 ms lets the loop notice the deadline when nothing arrives.
    poll(&connection, 1, 50);
  }
  return false;
}

// One deadline covers both waits, so a slow XdndStatus leaves less time for XdndFinished.
std::string XdndSource::Drop(Window target, const std::vector<std::filesystem::path>& files,
                             std::chrono::milliseconds timeout) {
  if (display_ == nullptr || source_ == 0) return "cannot open the display";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const std::string uris = UriList(files);
  // Ownership is taken before XdndEnter, so the server can route to source_ a request the target
  // makes at once.
  XSetSelectionOwner(display_, AtomOf(display_, "XdndSelection"), source_, CurrentTime);

  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, target, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // XdndPosition carries root window coordinates, so the middle of the target is translated first.
  XTranslateCoordinates(display_, target, DefaultRootWindow(display_), attributes.width / 2,
                        attributes.height / 2, &x, &y, &child);

  const long uriListAtom = static_cast<long>(AtomOf(display_, "text/uri-list"));
  // The low bit of the version word is clear, meaning at most three types, listed in the message
  // itself.
  SendToTarget(target, AtomOf(display_, "XdndEnter"), kXdndVersion << 24, uriListAtom, 0, 0);
  // x goes in the high 16 bits and y in the low ones: (512, 384) is 0x02000180.
  SendToTarget(target, AtomOf(display_, "XdndPosition"), 0, (x << 16) | y, CurrentTime,
               static_cast<long>(AtomOf(display_, "XdndActionCopy")));
  XEvent event{};
  if (!WaitForMessage(AtomOf(display_, "XdndStatus"), uris, &event, deadline))
    return "no XdndStatus from the window";
  // Bit 0 of the status flags is the target's consent to a drop at this position.
  if ((event.xclient.data.l[1] & 1) == 0) return "the window does not accept the drop";
  SendToTarget(target, AtomOf(display_, "XdndDrop"), 0, CurrentTime, 0, 0);
  if (!WaitForMessage(AtomOf(display_, "XdndFinished"), uris, &event, deadline))
    return "no XdndFinished from the window";
  return {};
}
