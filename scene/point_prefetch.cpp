#include "scene/point_prefetch.h"

#include <future>

#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

struct Prefetch {
  std::string path;
  std::future<PointsRead> points;
};

// Destroyed at exit after waiting for a read still running.
Prefetch pending;

}  // namespace

void PrefetchPoints() {
  pending.path = Utf16ToUtf8(HeldDataFilePath());
  pending.points = std::async(std::launch::async, ReadPointFile, pending.path);
}

std::optional<PointsRead> TakePrefetchedPoints(const std::string& path) {
  if (!pending.points.valid() || pending.path != path) return std::nullopt;
  PointsRead read = pending.points.get();
  pending = Prefetch{};
  return read;
}
