// The one place that writes the point file's path.
#include "scene/data_file_path.h"

#include <algorithm>

WCHAR dataFilePath[kDataFilePathLength] = u"orbital_2s.dat";

bool HoldDataFilePath(std::u16string_view path) {
  if (path.size() >= kDataFilePathLength) return false;
  std::copy(path.begin(), path.end(), dataFilePath);
  dataFilePath[path.size()] = u'\0';
  return true;
}
