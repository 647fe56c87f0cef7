// A private folder under the temporary directory (orbital-render-XXXXXX) that holds the
// effect file drawn with --effect, removed with what it holds when the run ends, also
// when SIGINT, SIGTERM or SIGHUP ends it.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Makes the folder; false when it cannot be made. fileName is the one file it will
  // hold, removed with it on a signal.
  bool Make(const std::string& fileName);
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int folderSlot_ = -1;
  int fileSlot_ = -1;
};
