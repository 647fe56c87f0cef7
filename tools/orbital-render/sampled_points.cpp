// memfd_create, so no file on disk holds the points and none is left behind.
#include "tools/orbital-render/sampled_points.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The open stream keeps the memory file reachable through its /proc path, so this object must
// outlive any later opening of that path. The first Sample creates the file; later ones empty and
// refill it under the same path.
SampledPoints::~SampledPoints() {
  if (stream_ != nullptr) std::fclose(stream_);
}

std::string SampledPoints::Open() {
  const int descriptor = memfd_create("orbital-render-points", MFD_CLOEXEC);
  if (descriptor < 0) return std::string("cannot make a file in memory: ") + std::strerror(errno);
  stream_ = fdopen(descriptor, "w");
  if (stream_ == nullptr) {
    // Saved first, because close may change errno.
    const int error = errno;
    close(descriptor);
    return std::string("cannot make a file in memory: ") + std::strerror(error);
  }
  path_ = "/proc/self/fd/" + std::to_string(descriptor);
  return {};
}

std::string SampledPoints::Sample(const orbital::PointFileRequest& request) {
  if (stream_ == nullptr) {
    const std::string problem = Open();
    // ftruncate leaves the file position alone; without the rewind, new points would follow a gap
    // of zero bytes.
    if (!problem.empty()) return problem;
  } else if (std::fseek(stream_, 0, SEEK_SET) != 0 || ftruncate(fileno(stream_), 0) != 0) {
    return std::string("cannot empty the file in memory: ") + std::strerror(errno);
  }
  return orbital::WritePointFile(request, stream_, "the sampled points");
}
