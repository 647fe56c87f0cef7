// The files of the drop under way, until its SDL_DROPCOMPLETE.
#include "platform/framework/dropped_files.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/drop_files.h"
#include "platform/win32/utf16.h"

namespace {

// Collects the paths of a drop across separate events in one static list, which GatherDrop
// empties, extends and finally hands over. The events must therefore arrive in order and from one
// thread.
std::vector<std::u16string>& FilesOfThisDrop() {
  static std::vector<std::u16string> files;
  return files;
}

}  // namespace

bool IsDropEvent(const SDL_Event& event) {
  return event.type == SDL_DROPBEGIN || event.type == SDL_DROPFILE ||
         event.type == SDL_DROPTEXT || event.type == SDL_DROPCOMPLETE;
}

HDROP GatherDrop(const SDL_Event& event) {
  std::vector<std::u16string>& files = FilesOfThisDrop();
  switch (event.type) {
    case SDL_DROPBEGIN:
      // Discards paths left by a drop that never completed.
      files.clear();
      return nullptr;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) files.push_back(Utf8ToUtf16(event.drop.file));
      SDL_free(event.drop.file);
      return nullptr;
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);
      return nullptr;
    case SDL_DROPCOMPLETE:
      if (files.empty()) return nullptr;
      // The exchange leaves the list empty, so these files can't turn up again in the next drop.
      return NewDrop(std::exchange(files, {}));
    default:
      return nullptr;
  }
}
