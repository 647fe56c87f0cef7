// LoadPoints: the held path's points, prefetched or read now; a file that cannot be opened
// is reported in a message box.
#include "scene/orbital_points.h"

#include <optional>
#include <string>

#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/point_file.h"
#include "scene/point_prefetch.h"

namespace {

// A held path with no exact name opens nothing, rather than a file named otherwise.
PointsRead ReadHeldPath() {
  const std::optional<std::string> path = ExactUtf8(HeldDataFilePath());
  if (!path) return {std::make_unique<OrbitalVertex[]>(kOrbitalPointCount), false, "no exact name"};
  std::optional<PointsRead> read = TakePrefetchedPoints(*path);
  return read ? std::move(*read) : ReadPointFile(*path);
}

}  // namespace

void LoadPoints(OrbitalVertex*& vertices) {
  PointsRead read = ReadHeldPath();
  vertices = read.vertices.release();
  if (!read.opened) MessageBoxW(nullptr, dataFilePath, u"ファイルが開けません", MB_OK);
}
