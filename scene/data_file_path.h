// The point file's path, filled by the start-up and read when a scene is constructed.
#pragma once

#include <cstddef>

#include "platform/win32/types.h"

constexpr std::size_t kDataFilePathLength = 300;

// UTF-16, NUL-terminated; "orbital_2s.dat" unless the command line names another file.
extern WCHAR dataFilePath[kDataFilePathLength];
