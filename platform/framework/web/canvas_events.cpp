// Mouse, wheel, key and focus events of the page packed as the messages Windows sends.
#include "platform/framework/web/canvas_events.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/framework/web/canvas.h"
#include "platform/framework/web/web_framework.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"

namespace {

// Turns the page's mouse, wheel, key and focus events into Win32 messages and passes them straight
// to FrameworkWindowProcedure. Each mouse handler works out the canvas position, updates cursor
// and, for buttons, buttonsDown, and then calls Send, which drops the message when there is no
// live window. While Send runs, eventDepth is above zero, which is what InBrowserEvent reports. A
// handler that returns EM_TRUE keeps the browser from its own action for the event.
constexpr LPARAM kAltDownBit = LPARAM{1} << 29;
constexpr LPARAM kWasDownBit = LPARAM{1} << 30;
constexpr LPARAM kReleasedBit = LPARAM{1} << 31;
// Browsers scroll about 100 CSS pixels per wheel notch; Windows counts 120 per notch.
constexpr double kPixelsPerNotch = 100.0;
constexpr double kLinesPerNotch = 3.0;

// A count and not a flag: when one Send runs inside another, the end of the inner one must leave
// InBrowserEvent true.
int eventDepth = 0;
POINT cursor{0, 0};
unsigned short buttonsDown = 0;  // the DOM's button mask: 1 left, 2 right, 4 middle

// The destructor lowers the count on every way out of Send, including its early return.
struct EventScope {
  EventScope() { ++eventDepth; }
  ~EventScope() { --eventDepth; }
};

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
  const EventScope scope;
  WebFramework& framework = Framework();
  if (framework.window == nullptr || framework.windowDestroyed) return 0;
  return FrameworkWindowProcedure(framework.window, message, wParam, lParam);
}

EM_JS(int, CanvasLeft, (), { return document.getElementById('canvas').getBoundingClientRect().left; });
EM_JS(int, CanvasTop, (), { return document.getElementById('canvas').getBoundingClientRect().top; });

// The event's client coordinates and the canvas's rectangle are both measured from the viewport,
// so scrolling the page does not matter. A click at clientX 250 on a canvas whose left edge is at
// 50 gives x = 200.
POINT CanvasPoint(const EmscriptenMouseEvent& event) {
  return {static_cast<LONG>(event.clientX - CanvasLeft()),
          static_cast<LONG>(event.clientY - CanvasTop())};
}

bool InsideCanvas(POINT point) {
  int width = 0, height = 0;
  CanvasSize(&width, &height);
  // The right and lower edges are outside: a canvas 800 wide has x from 0 to 799.
  return point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
}

WPARAM MouseKeyFlags(unsigned short buttons, const EmscriptenMouseEvent& event) {
  WPARAM flags = 0;
  if (buttons & 1) flags |= MK_LBUTTON;
  if (buttons & 2) flags |= MK_RBUTTON;
  if (buttons & 4) flags |= MK_MBUTTON;
  if (event.shiftKey) flags |= MK_SHIFT;
  if (event.ctrlKey) flags |= MK_CONTROL;
  return flags;
}

struct ButtonMessages {
  UINT down, up, doubleClick;
  unsigned short mask;
};

// The DOM numbers the buttons 0 left, 1 middle, 2 right, but its mask uses 4 for middle and 2 for
// right, so the mask cannot be had by shifting 1 by the button number. Other buttons get zeros,
// and OnMouseButton leaves those to the browser.
ButtonMessages MessagesOfButton(unsigned short button) {
  switch (button) {
    case 0: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 1};
    case 2: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 2};
    case 1: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 4};
    default: return {0, 0, 0, 0};
  }
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void*) {
  const ButtonMessages messages = MessagesOfButton(event->button);
  if (messages.down == 0) return EM_FALSE;
  const POINT point = CanvasPoint(*event);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (!InsideCanvas(point)) return EM_FALSE;
    cursor = point;
    // The mask changes before the message is sent, here and at the release, so a button's down
    // message carries its own MK_ flag and its up message does not.
    buttonsDown |= messages.mask;
    Send(messages.down, MouseKeyFlags(buttonsDown, *event), MAKELPARAM(point.x, point.y));
    return EM_TRUE;
  }
  if (type == EMSCRIPTEN_EVENT_DBLCLICK) {
    // The browser's second click of a pair: Windows sends it as a double click.
    if (!InsideCanvas(point)) return EM_FALSE;
    // The browser reports the double click after the second release, so buttonsDown stays as it
    // is: no further release would follow to clear a bit set here.
    Send(messages.doubleClick, MouseKeyFlags(buttonsDown, *event), MAKELPARAM(point.x, point.y));
    return EM_TRUE;
  }
  if ((buttonsDown & messages.mask) == 0) return EM_FALSE;  // pressed outside the canvas
  cursor = point;
  buttonsDown &= static_cast<unsigned short>(~messages.mask);
  Send(messages.up, MouseKeyFlags(buttonsDown, *event), MAKELPARAM(point.x, point.y));
  return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
  const POINT point = CanvasPoint(*event);
  // Outside the canvas only a captured mouse moves, as outside a window on Windows.
  if (!InsideCanvas(point) && GetCapture() == nullptr) return EM_FALSE;
  cursor = point;
  Send(WM_MOUSEMOVE, MouseKeyFlags(buttonsDown, *event), MAKELPARAM(point.x, point.y));
  return EM_FALSE;
}

// The DOM counts scrolling down as positive, Windows scrolling up, hence the minus signs. A deltaY
// of -100 pixels or of -3 lines is one notch; in the remaining mode, whole pages, each page counts
// as one.
double WheelNotches(const EmscriptenWheelEvent& event) {
  switch (event.deltaMode) {
    case DOM_DELTA_PIXEL: return -event.deltaY / kPixelsPerNotch;
    case DOM_DELTA_LINE: return -event.deltaY / kLinesPerNotch;
    default: return -event.deltaY;
  }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
  // 50 pixels down are -0.5 notches and give -60. A delta that rounds to 0 sends no message, but
  // the page is still kept from scrolling.
  const long delta = std::lround(WheelNotches(*event) * WHEEL_DELTA);
  if (delta == 0) return EM_TRUE;
  const POINT point = CanvasPoint(event->mouse);
  cursor = point;
  // The wheel's point is in screen coordinates; the canvas's corner is the screen's here.
  Send(WM_MOUSEWHEEL,
       MAKEWPARAM(static_cast<int>(MouseKeyFlags(buttonsDown, event->mouse)), static_cast<int>(delta)),
       MAKELPARAM(point.x, point.y));
  return EM_TRUE;  // the page does not scroll under the viewer
}

// The browser's own keys keep working: reload, full screen, developer tools, shortcuts, and
// Tab, which moves the page's focus on (the canvas never traps the keyboard).
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& event) {
  const unsigned long key = event.keyCode;
  return key == VK_F5 || key == VK_F11 || key == VK_F12 || key == VK_TAB || event.ctrlKey ||
         event.metaKey;
}

// Keys typed into the page's own controls (its fields, lists, buttons, dialogs) are the
// page's; the viewer has the keys while the canvas, or nothing, has the focus.
EM_JS(int, FocusIsOnPageControl, (), {
  const focused = document.activeElement;
  return focused && focused !== document.body && focused.id !== 'canvas' ? 1 : 0;
});

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  // The DOM's key codes are the Windows virtual-key codes for the keys the viewer knows.
  const auto virtualKey = static_cast<WPARAM>(event->keyCode);
  if (virtualKey == 0 || FocusIsOnPageControl()) return EM_FALSE;
  const bool altDown = event->altKey || virtualKey == VK_MENU;
  const bool system = altDown || virtualKey == VK_F10;
  LPARAM lParam = 1;
  if (altDown) lParam |= kAltDownBit;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    if (event->repeat) lParam |= kWasDownBit;
    Send(system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, lParam);
  } else {
    Send(system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, lParam | kWasDownBit | kReleasedBit);
  }
  return BrowserKeepsKey(*event) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  const bool gained = type == EMSCRIPTEN_EVENT_FOCUS;
  Send(WM_ACTIVATEAPP, gained ? TRUE : FALSE, 0);
  Send(gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
  return EM_FALSE;
}

}  // namespace

void ListenToPage() {
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  // Releases and moves are heard on the whole document, so a drag that began on the canvas can go
  // on and end beyond its edge. OnMouseButton ignores releases of buttons that were not pressed on
  // the canvas.
  emscripten_set_mouseup_callback(document, nullptr, EM_FALSE, OnMouseButton);
  emscripten_set_mousemove_callback(document, nullptr, EM_FALSE, OnMouseMove);
  emscripten_set_keydown_callback(window, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(window, nullptr, EM_FALSE, OnKey);
  emscripten_set_focus_callback(window, nullptr, EM_FALSE, OnFocus);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnFocus);
}

void ListenToCanvas() {
  // The selector is resolved at registration and the handlers stay with the element found then, so
  // this has to run after CreateCanvasContext has replaced the canvas, not before.
  emscripten_set_mousedown_callback(kCanvasTarget, nullptr, EM_FALSE, OnMouseButton);
  emscripten_set_dblclick_callback(kCanvasTarget, nullptr, EM_FALSE, OnMouseButton);
  emscripten_set_wheel_callback(kCanvasTarget, nullptr, EM_FALSE, OnWheel);
}

bool InBrowserEvent() { return eventDepth > 0; }

POINT LastCursorPosition() { return cursor; }
