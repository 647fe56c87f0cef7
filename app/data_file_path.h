// Taking the point file's path from the command line.
#pragma once

#include "platform/win32/types.h"

// A non-empty command line replaces dataFilePath verbatim (quotes, blanks and switches
// included). A line longer than the buffer is cut to its first 299 code units.
void TakeDataFilePath(LPCWSTR commandLine);
