// Where DXUTInit's switches come from: ORBITAL_VIEWER_SWITCHES, the process's arguments,
// then the extra command line, each overriding the ones before.
#pragma once

#include "platform/framework/core/switches.h"
#include "platform/win32/types.h"

// With parseCommandLine, the environment's and the process's switches; then the extra
// command line's (when not null).
void ReadFrameworkSwitches(bool parseCommandLine, const WCHAR* extraCommandLine,
                           FrameworkSwitches* switches);
