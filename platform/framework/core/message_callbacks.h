// The program's part of the window procedure: the keyboard callback for key messages, then
// the message callback, as both platforms' frameworks call them.
#pragma once

#include <optional>

#include "platform/win32/types.h"

// The message callback's result when it took the message (no further processing),
// otherwise nothing: the framework's own handling follows.
std::optional<LRESULT> CallMessageCallbacks(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
