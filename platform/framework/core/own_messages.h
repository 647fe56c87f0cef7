// The framework's own handling of the messages both platforms treat alike.
#pragma once

#include "platform/win32/types.h"

// Pause stops or resumes the time, Alt+Enter toggles full screen, WM_ACTIVATEAPP records
// the activity, and a drop of files the message callback left is released.
void HandleOwnMessageAlike(UINT message, WPARAM wParam);
