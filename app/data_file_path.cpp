// Copies the command line into dataFilePath without writing past its 300 code units.
#include "app/data_file_path.h"

#include <algorithm>

#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

void TakeDataFilePath(LPCWSTR commandLine) {
  const std::size_t length = Utf16Length(commandLine);
  if (length == 0) return;
  const std::size_t kept = std::min(length, kDataFilePathLength - 1);
  std::copy_n(commandLine, kept, dataFilePath);
  dataFilePath[kept] = u'\0';
}
