// A point file the page's user picked or dropped on the canvas reaches the program as a
// drop of files reaches a Linux window: a WM_DROPFILES message, when the window accepts
// drops. The page calls orbital_open_point_file during its event; the message waits for the
// main loop, where the program may show its message boxes.
#include "platform/framework/web/opened_file.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/framework/web/web_framework.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_messages.h"

namespace {

std::optional<std::u16string> pendingPath;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void orbital_open_point_file(const char* path) {
  if (path != nullptr) pendingPath = Utf8ToUtf16(path);
}

bool OpenPendingPointFile() {
  if (!pendingPath) return false;
  std::u16string path = std::move(*pendingPath);
  pendingPath.reset();
  const HWND window = Framework().window;
  if (!AcceptsDroppedFiles(window)) {
    std::fprintf(stderr, "the program takes no dropped files: %s is not opened\n",
                 Utf16ToUtf8(path).c_str());
    return false;
  }
  const HDROP drop = NewDrop({std::move(path)});
  FrameworkWindowProcedure(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  return true;
}
