// mkdtemp, registered for removal on a signal before any signal can come between.
#include "tools/orbital-render/scratch_folder.h"

#include <stdlib.h>

#include <system_error>

#include "platform/files/removal_on_signal.h"

// The folder is deleted before its two signal registrations are withdrawn, so a signal during the
// deletion still finds them. An empty path_ means Make never succeeded.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  KeepOnSignal(fileSlot_);
  KeepOnSignal(folderSlot_);
}

bool ScratchFolder::Make(const std::string& fileName) {
  std::error_code failure;
  std::string pattern = (std::filesystem::temp_directory_path(failure) / "orbital-render-XXXXXX").string();
  const CleanupSignalsHeld held;
  // mkdtemp replaces the X's in place, so pattern now holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) return false;
  folderSlot_ = RemoveOnSignal(pattern);
  fileSlot_ = RemoveOnSignal(pattern + "/" + fileName);
  path_ = pattern;
  return true;
}
