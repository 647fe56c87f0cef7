// The HDROP of a drop: the dropped paths, owned by the handle until DragFinish.
#include "platform/win32/drop_files.h"

#include <algorithm>
#include <utility>

// NewDrop allocates a drop that owns its paths, DragQueryFileW reads them by index, and DragFinish
// frees them with it.
struct HDROP__ {
  std::vector<std::u16string> paths;
};

HDROP NewDrop(std::vector<std::u16string> paths) { return new HDROP__{std::move(paths)}; }

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT bufferLength) {
  if (drop == nullptr) return 0;
  if (index == kDropFileCount) return static_cast<UINT>(drop->paths.size());
  if (index >= drop->paths.size()) return 0;
  const std::u16string& path = drop->paths[index];
  if (buffer == nullptr) return static_cast<UINT>(path.size());
  // Without this test bufferLength - 1 would wrap to 0xFFFFFFFF and the copy would run past the
  // buffer.
  if (bufferLength == 0) return 0;
  // A path of 10 units and a bufferLength of 8 copy 7 units.
  const std::size_t copied = std::min<std::size_t>(path.size(), bufferLength - 1);
  std::copy_n(path.begin(), copied, buffer);
  buffer[copied] = u'\0';
  return static_cast<UINT>(copied);
}

void DragFinish(HDROP drop) { delete drop; }
