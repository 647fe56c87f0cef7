// Defines dataFilePath for the scene tests, with the program's initial value.
#include "tests/scene/data_file_path_for_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32/utf16.h"

WCHAR dataFilePath[kDataFilePathLength] = u"orbital_2s.dat";

void SetDataFilePath(std::string_view utf8Path) {
  const std::u16string path = Utf8ToUtf16(utf8Path);
  ASSERT_LT(path.size(), kDataFilePathLength) << utf8Path;
  std::fill(std::begin(dataFilePath), std::end(dataFilePath), u'\0');
  std::copy(path.begin(), path.end(), dataFilePath);
}
