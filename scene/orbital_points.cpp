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

void LoadPoints(OrbitalVertex*& vertices) {
  const std::string path = Utf16ToUtf8(HeldDataFilePath());
  std::optional<PointsRead> read = TakePrefetchedPoints(path);
  if (!read) read = ReadPointFile(path);
  vertices = read->vertices.release();
  if (!read->opened) MessageBoxW(nullptr, dataFilePath, u"ファイルが開けません", MB_OK);
}
