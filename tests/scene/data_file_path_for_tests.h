// The scene tests' setter of the point file's path, from UTF-8.
#pragma once

#include <string_view>

#include "scene/data_file_path.h"

// Holds a UTF-8 path in dataFilePath; a path that does not fit fails the test.
void SetDataFilePath(std::string_view utf8Path);
