// Takes the command line as the point file's path, marking a line too long to hold.
#include "app/data_file_path.h"

#include <string>

#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

// Ends a held path that was cut: a high surrogate with nothing after it pairs with
// nothing, and is shown as U+FFFD in the message.
constexpr WCHAR kCutMark = 0xD800;

}  // namespace

void TakeDataFilePath(LPCWSTR commandLine) {
  const std::u16string_view line(commandLine, Utf16Length(commandLine));
  if (line.empty()) return;
  if (HoldDataFilePath(line)) return;
  std::u16string cut(line.substr(0, kDataFilePathLength - 2));
  cut += kCutMark;
  HoldDataFilePath(cut);
}
