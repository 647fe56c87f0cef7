// The point file's path, filled by the start-up and read when a scene is constructed.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/win32/types.h"

constexpr std::size_t kDataFilePathLength = 300;

// UTF-16, NUL-terminated; "orbital_2s.dat" unless the command line names another file.
extern WCHAR dataFilePath[kDataFilePathLength];

// dataFilePath up to its NUL, or all of it should it have none.
inline std::u16string_view HeldDataFilePath() {
  std::size_t length = 0;
  while (length < kDataFilePathLength && dataFilePath[length] != u'\0') ++length;
  return {dataFilePath, length};
}
