// One translation per kind of SDL event.
#include "platform/framework/message_translation.h"

#include <cmath>
#include <string_view>

#include "platform/framework/virtual_keys_from_sdl.h"
#include "platform/win32/utf16.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// TranslateEvent picks a helper by the event's type, and each helper builds its messages from the
// event and, where needed, the InputContext alone; no state is kept between events. The caller
// must therefore fill the context with the present sizes, modifiers, buttons and cursor before
// each call. An empty vector means that the event has no message, and a focus change or a text
// input can give several.
constexpr LPARAM kAltDownBit = LPARAM{1} << 29;
constexpr LPARAM kWasDownBit = LPARAM{1} << 30;
constexpr LPARAM kReleasedBit = LPARAM{1} << 31;

// SDL and Win32 order the button bits differently, so each bit is mapped by itself; either Shift
// or Ctrl key, left or right, sets its flag.
WPARAM MouseKeyFlags(Uint32 buttons, Uint16 modifiers) {
  WPARAM flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
  if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// Rounding down keeps points left of or above the client area outside it: x = -1 at 0.5 pixels per
// point is -0.5 and becomes -1, where truncation would give 0, a point inside.
LPARAM ClientPoint(Sint32 x, Sint32 y, const InputContext& context) {
  return MAKELPARAM(static_cast<int>(std::floor(static_cast<float>(x) * context.pixelsPerPointX)),
                    static_cast<int>(std::floor(static_cast<float>(y) * context.pixelsPerPointY)));
}

LPARAM ClientSize(const InputContext& context) {
  return MAKELPARAM(context.clientWidth, context.clientHeight);
}

std::vector<WindowMessage> FromWindowEvent(const SDL_WindowEvent& event, const InputContext& context) {
  // A window that comes back from minimised to maximised, or changes size while maximised, reports
  // SIZE_MAXIMIZED rather than SIZE_RESTORED.
  const WPARAM sizeKind = context.maximised ? SIZE_MAXIMIZED : SIZE_RESTORED;
  switch (event.event) {
    // SDL sends SIZE_CHANGED for size changes by the program and by the user alike, and follows
    // the latter with RESIZED; that one falls to the default, so one change does not give two
    // WM_SIZE messages.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      return {{WM_SIZE, sizeKind, ClientSize(context)}};
    case SDL_WINDOWEVENT_MAXIMIZED:
      return {{WM_SIZE, SIZE_MAXIMIZED, ClientSize(context)}};
    case SDL_WINDOWEVENT_MINIMIZED:
      return {{WM_SIZE, SIZE_MINIMIZED, 0}};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return {{WM_ACTIVATEAPP, TRUE, 0}, {WM_SETFOCUS, 0, 0}};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return {{WM_ACTIVATEAPP, FALSE, 0}, {WM_KILLFOCUS, 0, 0}};
    case SDL_WINDOWEVENT_EXPOSED:
      return {{WM_PAINT, 0, 0}};
    case SDL_WINDOWEVENT_CLOSE:
      return {{WM_CLOSE, 0, 0}};
    default:
      return {};
  }
}

std::vector<WindowMessage> FromKeyEvent(const SDL_KeyboardEvent& event) {
  const UINT virtualKey = VirtualKeyFromSdl(event.keysym);
  if (virtualKey == 0) return {};
  // The VK_MENU test makes the press and release of Alt itself system messages whatever the
  // modifier state says.
  const bool altDown = (event.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
  // F10 without Alt is a system key too, but leaves the Alt bit clear.
  const bool system = altDown || virtualKey == VK_F10;
  LPARAM lParam = 1;
  if (altDown) lParam |= kAltDownBit;
  if (event.type == SDL_KEYDOWN) {
    if (event.repeat) lParam |= kWasDownBit;
    return {{system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, lParam}};
  }
  // A release always carries the was-down bit: for a key without Alt, lParam is 1 + bit 30 + bit
  // 31 = 0xC0000001.
  return {{system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, lParam | kWasDownBit | kReleasedBit}};
}

std::vector<WindowMessage> FromTextEvent(const SDL_TextInputEvent& event) {
  std::vector<WindowMessage> messages;
  // There is one WM_CHAR per UTF-16 unit, so a character beyond U+FFFF arrives as two messages,
  // one for each surrogate.
  for (const char16_t unit : Utf8ToUtf16(std::string_view(event.text))) {
    messages.push_back({WM_CHAR, static_cast<WPARAM>(unit), 1});
  }
  return messages;
}

// Down, up and double-click messages of one button; 0 for buttons without messages.
struct ButtonMessages {
  UINT down, up, doubleClick;
};

ButtonMessages MessagesOfButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case SDL_BUTTON_RIGHT:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case SDL_BUTTON_MIDDLE:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    default:
      return {0, 0, 0};
  }
}

std::vector<WindowMessage> FromButtonEvent(const SDL_MouseButtonEvent& event,
                                           const InputContext& context) {
  const ButtonMessages messages = MessagesOfButton(event.button);
  if (messages.down == 0) return {};
  const LPARAM point = ClientPoint(event.x, event.y, context);
  const Uint32 mask = SDL_BUTTON(event.button);
  if (event.type == SDL_MOUSEBUTTONUP) {
    // The flags describe the state after the event, whether or not the context already reflects
    // it: releasing the left button while the right is held gives MK_RBUTTON alone.
    return {{messages.up, MouseKeyFlags(context.mouseButtons & ~mask, context.modifiers), point}};
  }
  // Windows reports every second click of a series as a double click.
  const bool doubleClick = event.clicks >= 2 && event.clicks % 2 == 0;
  // Clicks 1, 2, 3, 4 give down, double, down, double; the double-click message replaces the down
  // message and does not follow it.
  return {{doubleClick ? messages.doubleClick : messages.down,
           MouseKeyFlags(context.mouseButtons | mask, context.modifiers), point}};
}

std::vector<WindowMessage> FromWheelEvent(const SDL_MouseWheelEvent& event,
                                          const InputContext& context) {
  float notches = event.preciseY;
  // A flipped direction means the system has inverted the values, so negating them restores the
  // wheel's own direction.
  if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  // Fractions of a notch survive: 0.5 gives 60, while 0.004 rounds to 0 and sends nothing.
  const long delta = std::lround(notches * WHEEL_DELTA);
  if (delta == 0) return {};
  const WPARAM flags = MouseKeyFlags(context.mouseButtons, context.modifiers);
  // A negative delta is packed as its low 16 bits, so -120 is 0xFF88 in the high word and must be
  // read back as signed.
  return {{WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(flags), static_cast<int>(delta)),
           MAKELPARAM(context.cursorOnScreen.x, context.cursorOnScreen.y)}};
}

}  // namespace

std::vector<WindowMessage> TranslateEvent(const SDL_Event& event, const InputContext& context) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return FromWindowEvent(event.window, context);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return FromKeyEvent(event.key);
    case SDL_TEXTINPUT:
      return FromTextEvent(event.text);
    case SDL_MOUSEMOTION:
      // A motion event brings its own button state, which is used instead of the context's.
      return {{WM_MOUSEMOVE, MouseKeyFlags(event.motion.state, context.modifiers),
               ClientPoint(event.motion.x, event.motion.y, context)}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return FromButtonEvent(event.button, context);
    case SDL_MOUSEWHEEL:
      return FromWheelEvent(event.wheel, context);
    case SDL_QUIT:
      return {{WM_CLOSE, 0, 0}};
    default:
      return {};
  }
}
