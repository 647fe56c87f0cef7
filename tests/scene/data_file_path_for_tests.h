// The tests' own dataFilePath (the viewer's start-up defines it in the program) and a setter.
#pragma once

#include <string_view>

#include "scene/data_file_path.h"

// Stores a UTF-8 path into dataFilePath as UTF-16 with its terminating NUL.
void SetDataFilePath(std::string_view utf8Path);
