// Taking the drop's last path, reading it once to check that it opens, and replacing the
// scene, which takes the points read as it takes points read ahead.
#include "app/dropped_point_file.h"

#include <optional>
#include <string>
#include <utility>

#include "app/shell_globals.h"
#include "platform/framework/framework.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/hydrogen_scene.h"
#include "scene/point_file.h"
#include "scene/point_prefetch.h"

namespace {

// Several files dropped at once: the last one is shown.
std::u16string LastPathOf(HDROP drop) {
  const UINT count = DragQueryFileW(drop, kDropFileCount, nullptr, 0);
  if (count == 0) return {};
  std::u16string path(DragQueryFileW(drop, count - 1, nullptr, 0), u'\0');
  DragQueryFileW(drop, count - 1, path.data(), static_cast<UINT>(path.size() + 1));
  return path;
}

// The points of the file, when it opens; a path of bytes that are not UTF-8 has no exact
// name and opens nothing.
std::optional<PointsRead> OpenedPoints(const std::optional<std::string>& exactPath) {
  if (!exactPath) return std::nullopt;
  PointsRead read = ReadPointFile(*exactPath);
  if (!read.opened) return std::nullopt;
  return read;
}

// The steps of CreateDeviceObjects and ResizeDeviceObjects that make the scene.
HRESULT MakeScene(ID3D10Device* device, TDXScene* made) {
  const HRESULT result = made->CreateResources(device);
  if (FAILED(result)) return result;
  return made->Resize(device, DXUTGetDXGISwapChain(), DXUTGetD3D10BackBufferSurfaceDesc(),
                      nullptr);
}

}  // namespace

void ShowDroppedPointFile(HDROP drop) {
  const std::u16string path = LastPathOf(drop);
  DragFinish(drop);
  if (path.empty()) return;
  const std::u16string shownPath(HeldDataFilePath());
  const std::optional<std::string> exactPath = ExactUtf8(path);
  std::optional<PointsRead> read = OpenedPoints(exactPath);
  // A path too long for the buffer is one that cannot be opened.
  if (!read || !HoldDataFilePath(path)) {
    MessageBoxW(nullptr, path.c_str(), u"ファイルが開けません", MB_OK);
    return;
  }
  HandOverPoints(*exactPath, std::move(*read));  // the next scene made takes them
  ID3D10Device* device = DXUTGetD3D10Device();
  if (device == nullptr || scene == nullptr) return;  // the next device's scene shows it

  TDXScene* made = new TDXHydrogenScene();
  if (FAILED(MakeScene(device, made))) {
    // The effect file is gone since start-up; its message box has said so.
    delete made;
    HoldDataFilePath(shownPath);
    return;
  }
  delete scene;
  scene = made;
}
