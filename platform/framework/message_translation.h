// SDL events as Win32 window messages with the standard packing: mouse points in client
// pixels (x low word, y high word, signed), the wheel's delta in the high word of wParam
// (120 a notch) with the point on the screen, virtual keys with the repeat count, bit 29
// for Alt, bit 30 for a repeat and bit 31 for a release, double clicks as ...DBLCLK.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/win32/types.h"

struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the messages need beyond the event itself.
struct InputContext {
  float pixelsPerPointX = 1.0f;  // the back buffer's pixels per window coordinate
  float pixelsPerPointY = 1.0f;
  int clientWidth = 0;           // client size in pixels, for WM_SIZE
  int clientHeight = 0;
  bool maximised = false;
  Uint16 modifiers = 0;          // SDL_Keymod held now
  Uint32 mouseButtons = 0;       // SDL_BUTTON masks held now
  POINT cursorOnScreen{0, 0};
};

// The messages for one event, in the order Windows sends them; none for events that
// have no message.
std::vector<WindowMessage> TranslateEvent(const SDL_Event& event, const InputContext& context);
