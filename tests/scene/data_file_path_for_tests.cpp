// Sets the point file's path for the scene tests.
#include "tests/scene/data_file_path_for_tests.h"

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"

void SetDataFilePath(std::string_view utf8Path) {
  ASSERT_TRUE(HoldDataFilePath(Utf8ToUtf16(utf8Path))) << utf8Path;
}
