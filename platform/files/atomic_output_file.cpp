// mkstemp beside the target, fsync, then rename(2), which replaces the target atomically.
#include "platform/files/atomic_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/files/output_temporaries.h"
#include "platform/files/path_parts.h"
#include "platform/files/removal_on_signal.h"

namespace {

// Writes an output through a temporary file and gives it its final name only once complete. Open
// resolves symlinks into target, then makes a temporary beside it or opens a device or FIFO
// directly; the caller writes to the stream, and Commit flushes, closes and renames. Failures go
// through Fail, which records the message and calls Discard, as the destructor does. An empty
// temporaryPath while opened is set marks the in-place case, so Commit reads that state before
// clearing either.
constexpr int kMostLinksFollowed = 40;  // as the kernel's own path walk

// The permissions a file created with open(2) would get: 0666 less the umask.
mode_t DefaultFileMode() {
  // umask can only be read by setting it, hence the second call to put it back; a mask of 022
  // gives 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The file path names once its symlinks are followed; a link to a missing file gives that
// file, to be made. 0 on success, otherwise the errno.
int FollowLinks(std::string path, std::string* followed) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      *followed = path;
      return 0;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == sizeof link) return ENAMETOOLONG;
    const std::string to(link, static_cast<std::size_t>(length));
    // A relative link starts from the folder that holds the link: /a/l pointing to ../b/f becomes
    // /a/../b/f.
    path = to.starts_with('/') ? to : SplitPath(path).folder + "/" + to;
  }
  return ELOOP;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path(std::move(path)) {}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

bool AtomicOutputFile::Open() {
  if (const int followError = FollowLinks(path, &target)) return Fail(followError);
  struct stat status;
  if (stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Fail(EISDIR);
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return OpenInPlace();
    if (!S_ISREG(status.st_mode))
      return Fail("neither a regular file nor a character device or FIFO; it is left as it is");
    // rename needs write permission on the folder alone, so without this check a read-only file
    // would be replaced.
    if (access(target.c_str(), W_OK) != 0) return Fail(errno);
  }
  RemoveLeftoverTemporaries(target);
  return OpenTemporary();
}

bool AtomicOutputFile::OpenTemporary() {
  const TemporaryFile made = MakeTemporaryBeside(target);
  if (made.descriptor < 0) return Fail(made.errorNumber);
  // Stored before the next step can fail, so that Discard finds the file to unlink.
  temporaryPath = made.path;
  removalSlot = made.removalSlot;
  if (fchmod(made.descriptor, DefaultFileMode()) != 0 || !(stream = fdopen(made.descriptor, "wb"))) {
    const int setupError = errno;
    close(made.descriptor);
    return Fail(setupError);
  }
  opened = true;
  return true;
}

bool AtomicOutputFile::OpenInPlace() {
  const int descriptor = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return Fail(errno);
  if (!(stream = fdopen(descriptor, "wb"))) {
    const int setupError = errno;
    close(descriptor);
    return Fail(setupError);
  }
  opened = true;
  return true;
}

bool AtomicOutputFile::Commit() {
  const bool inPlace = WritesInPlace();
  // The data must reach the disk before the rename makes it the target; a FIFO does not support
  // fsync, so in-place writing skips it.
  if (std::fflush(stream) != 0 || (!inPlace && fsync(fileno(stream)) != 0)) return Fail(errno);
  const int closeResult = std::fclose(stream);
  // fclose ends the stream even when it fails, so Discard must not close it again.
  stream = nullptr;
  if (closeResult != 0) return Fail(errno);
  if (!inPlace && rename(temporaryPath.c_str(), target.c_str()) != 0) return Fail(errno);
  KeepOnSignal(removalSlot);
  removalSlot = -1;
  temporaryPath.clear();
  opened = false;
  return true;
}

bool AtomicOutputFile::Fail(int errorNumber) { return Fail(std::strerror(errorNumber)); }

bool AtomicOutputFile::Fail(const std::string& reason) {
  error = "cannot write " + path + ": " + reason;
  Discard();
  return false;
}

void AtomicOutputFile::Discard() {
  if (stream) std::fclose(stream);
  stream = nullptr;
  if (!temporaryPath.empty()) unlink(temporaryPath.c_str());
  temporaryPath.clear();
  // Deregistered only after the unlink, so a signal in between still removes the file.
  KeepOnSignal(removalSlot);
  removalSlot = -1;
  opened = false;
}
