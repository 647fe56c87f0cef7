// DroppedPaths: each path read through DragQueryFileW, its length asked for first.
#include "tests/support/dropped_paths.h"

#include "platform/win32/drop_files.h"
#include "platform/win32/utf16.h"

std::vector<std::string> DroppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, kDropFileCount, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::u16string path(DragQueryFileW(drop, i, nullptr, 0), u'\0');
    DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    paths.push_back(Utf16ToUtf8(path));
  }
  return paths;
}
