// What the framework tells its clients about itself while it runs.
#pragma once

#include "platform/win32/types.h"

// Running time of the frame being processed, in seconds.
double DXUTGetTime();
// Whether the application is active (its window has the focus and is not minimised).
bool DXUTIsActive();
// The framework's window, or null before it exists.
HWND DXUTGetHWND();
