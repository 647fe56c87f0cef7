// Taking the point file's path from the command line.
#pragma once

#include "platform/win32/types.h"

// A non-empty command line replaces dataFilePath verbatim (quotes, blanks and switches
// included). A line that does not fit the buffer is not cut to another file's name: what
// is held then ends in an unpaired surrogate, which names no file, so the loader reports
// the path as one that cannot be opened.
void TakeDataFilePath(LPCWSTR commandLine);
