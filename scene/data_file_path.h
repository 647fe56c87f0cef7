// The point file's path, filled by the start-up and read when a scene is constructed.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/win32/types.h"

constexpr std::size_t kDataFilePathLength = 300;

// UTF-16, NUL-terminated; "orbital_2s.dat" unless the command line names another file.
// Set it through HoldDataFilePath, which keeps it within its buffer.
extern WCHAR dataFilePath[kDataFilePathLength];

// Makes dataFilePath the path with its NUL. A path that does not fit (300 code units or
// more) is refused and the held one stays.
bool HoldDataFilePath(std::u16string_view path);

// dataFilePath up to its NUL, or all of it should it have none.
inline std::u16string_view HeldDataFilePath() {
  std::size_t length = 0;
  while (length < kDataFilePathLength && dataFilePath[length] != u'\0') ++length;
  return {dataFilePath, length};
}
