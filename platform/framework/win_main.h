// The graphical entry point that the program defines and the platform's main() calls.
#pragma once

#include "platform/win32/types.h"

constexpr int SW_SHOWDEFAULT = 10;

// commandLine: the process's arguments after the program name, joined by single blanks,
// as UTF-16 (empty when there are none). The instances are null. Returns the exit status.
int wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
