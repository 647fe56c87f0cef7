// Copies the command line into dataFilePath without writing past its 300 code units.
#include "app/data_file_path.h"

#include <algorithm>

#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

// Ends a held path that was cut: a high surrogate with nothing after it pairs with
// nothing, and is shown as U+FFFD in the message.
constexpr WCHAR kCutMark = 0xD800;

}  // namespace

void TakeDataFilePath(LPCWSTR commandLine) {
  const std::size_t length = Utf16Length(commandLine);
  if (length == 0) return;
  if (length < kDataFilePathLength) {
    std::copy_n(commandLine, length, dataFilePath);
    dataFilePath[length] = u'\0';
    return;
  }
  const std::size_t kept = kDataFilePathLength - 2;
  std::copy_n(commandLine, kept, dataFilePath);
  dataFilePath[kept] = kCutMark;
  dataFilePath[kept + 1] = u'\0';
}
