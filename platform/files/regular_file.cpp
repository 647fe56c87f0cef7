// open(O_NONBLOCK), fstat on the descriptor (so the type checked is that of the file read),
// then blocking reads again.
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Opens a path without blocking, checks the type on the descriptor itself and hands it back only
// for a regular file; other outcomes pass through Refuse, which closes what was opened and returns
// -1 with a reason.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

OpenedFile Refuse(int descriptor, int errorNumber, std::string problem) {
  if (descriptor >= 0) close(descriptor);
  return {-1, errorNumber, std::move(problem)};
}

// errorNumber is a copy of errno, so closing the descriptor cannot change the error that is
// reported.
OpenedFile Refuse(int descriptor, int errorNumber) {
  return Refuse(descriptor, errorNumber, std::strerror(errorNumber));
}

}  // namespace

OpenedFile OpenRegularFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return Refuse(-1, errno);
  struct stat status;
  if (fstat(descriptor, &status) != 0) return Refuse(descriptor, errno);
  if (!S_ISREG(status.st_mode))
    return Refuse(descriptor, 0, KindOf(status.st_mode) + ", not a regular file");
  // F_SETFL replaces the whole set of status flags, so they are read first and only O_NONBLOCK is
  // cleared.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return Refuse(descriptor, errno);
  return {descriptor, 0, {}};
}
