// A point file the page's user picked or dropped: it becomes the program's point file, and
// a new device makes a new scene that reads it (the scene reads its file when the device is
// created). The page calls orbital_open_point_file during its event; the change waits for
// the main loop, where the scene may show its message boxes.
#include "platform/framework/web/opened_file.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/framework/web/web_framework.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

std::optional<std::u16string> pendingPath;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void orbital_open_point_file(const char* path) {
  if (path != nullptr) pendingPath = Utf8ToUtf16(path);
}

void OpenPendingPointFile() {
  if (!pendingPath) return;
  const std::u16string path = std::move(*pendingPath);
  pendingPath.reset();
  const std::size_t kept = std::min(path.size(), kDataFilePathLength - 1);
  std::copy_n(path.begin(), kept, dataFilePath);
  dataFilePath[kept] = u'\0';
  RecreateDevice();
}
