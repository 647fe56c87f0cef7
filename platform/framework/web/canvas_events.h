// The browser's input and focus events on the canvas, as Win32 messages to the window
// procedure, sent while the event is handled (so that what a click starts, such as full
// screen, runs inside the user's gesture): lParam = x | y << 16 in canvas pixels, the wheel
// delta in the high word of wParam, virtual-key codes for keys.
#pragma once

#include "platform/win32/types.h"

// Registers the handlers of the page's document and window (once).
void ListenToPage();
// Registers the handlers on the canvas, for each new context: deleting a WebGL context
// removes every handler of its canvas.
void ListenToCanvas();

// Whether a handler of a browser event runs now: nothing may wait for the user then.
bool InBrowserEvent();

// The last cursor position in canvas pixels.
POINT LastCursorPosition();
