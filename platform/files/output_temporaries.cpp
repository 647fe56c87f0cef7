// A writer's lock tells a live run from a dead one (a run stopped with SIGSTOP keeps its
// lock); the age covers the moments before the lock is taken and after it is let go.
#include "platform/files/output_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/files/path_parts.h"
#include "platform/files/removal_on_signal.h"
#include "platform/files/same_file.h"

namespace {

constexpr std::string_view kTemporaryLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr std::time_t kLeftoverAgeSeconds = 10 * 60;

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + 1 + kRandomLetters || !name.starts_with(target) ||
      name[target.size()] != '.')
    return false;
  for (const char letter : name.substr(target.size() + 1))
    if (kTemporaryLetters.find(letter) == std::string_view::npos) return false;
  return true;
}

// A regular file of this user, untouched long enough to be no live run's.
bool LooksLeftOver(int folder, const char* name, struct stat* status) {
  if (fstatat(folder, name, status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISREG(status->st_mode) && status->st_uid == geteuid() &&
         std::time(nullptr) - status->st_mtime >= kLeftoverAgeSeconds;
}

// Removes the file when no writer holds its lock; the lock is taken on the very file that
// is then unlinked.
void RemoveIfUnlocked(int folder, const char* name, const struct stat& seen) {
  const int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return;
  struct stat opened, again;
  if (fstat(file, &opened) == 0 && SameFile(opened, seen) && flock(file, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(again, opened))
    unlinkat(folder, name, 0);
  close(file);
}

}  // namespace

TemporaryFile MakeTemporaryBeside(const std::string& target) {
  TemporaryFile made;
  made.path = target + "." + std::string(kRandomLetters, 'X');
  if (made.path.size() > PATH_MAX) {
    made.errorNumber = ENAMETOOLONG;
    return made;
  }
  std::vector<char> name(made.path.begin(), made.path.end());
  name.push_back('\0');
  {
    const CleanupSignalsHeld held;  // no signal between the file's making and its registration
    made.descriptor = mkostemp(name.data(), O_CLOEXEC);
    made.errorNumber = errno;
    if (made.descriptor >= 0) made.removalSlot = RemoveOnSignal(name.data());
  }
  if (made.descriptor < 0) return made;
  made.path = name.data();
  made.errorNumber = 0;
  flock(made.descriptor, LOCK_EX | LOCK_NB);  // a file system without locks relies on the age
  return made;
}

void RemoveLeftoverTemporaries(const std::string& target) {
  const FolderAndName split = SplitPath(target);
  DIR* folder = opendir(split.folder.c_str());
  if (folder == nullptr) return;
  std::vector<std::string> candidates;
  while (const dirent* entry = readdir(folder))
    if (IsTemporaryNameOf(entry->d_name, split.name)) candidates.emplace_back(entry->d_name);
  for (const std::string& name : candidates) {
    struct stat status;
    if (LooksLeftOver(dirfd(folder), name.c_str(), &status))
      RemoveIfUnlocked(dirfd(folder), name.c_str(), status);
  }
  closedir(folder);
}
