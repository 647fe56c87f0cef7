// What capture needs of a platform: following the mouse outside the window, and the
// delivery of WM_CAPTURECHANGED to the window that lost it.
#pragma once

#include "platform/win32/types.h"

// Asks the platform to keep delivering the mouse to the window also outside it (or stop).
void FollowMouseOutsideWindow(bool follow);
// Sends WM_CAPTURECHANGED to loser, naming taker (null when released).
void SendCaptureChanged(HWND loser, HWND taker);
