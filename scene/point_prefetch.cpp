#include "scene/point_prefetch.h"

#include <algorithm>
#include <future>
#include <memory>

#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/point_file.h"

namespace {

struct PointsRead {
  bool opened = false;
  std::unique_ptr<OrbitalVertex[]> vertices;
};

struct Prefetch {
  std::string path;
  std::future<PointsRead> points;
};

// Destroyed at exit after waiting for a read still running.
Prefetch pending;

PointsRead Read(const std::string& path) {
  PointsRead read;
  read.vertices = std::make_unique<OrbitalVertex[]>(kOrbitalPointCount);
  read.opened = ReadPointFile(path, read.vertices.get());
  return read;
}

}  // namespace

void PrefetchPoints() {
  pending.path = Utf16ToUtf8(HeldDataFilePath());
  pending.points = std::async(std::launch::async, Read, pending.path);
}

std::optional<bool> TakePrefetchedPoints(const std::string& path, OrbitalVertex* vertices) {
  if (!pending.points.valid() || pending.path != path) return std::nullopt;
  const PointsRead read = pending.points.get();
  pending = Prefetch{};
  if (read.opened) std::copy_n(read.vertices.get(), kOrbitalPointCount, vertices);
  return read.opened;
}
