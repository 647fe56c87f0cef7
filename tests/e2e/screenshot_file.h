// A screenshot read back from the PNG file the viewer wrote.
#pragma once

#include <optional>
#include <string>

#include "screenshot.h"

// The picture, or nothing with error set when the file is no PNG that libpng reads.
std::optional<Screenshot> ReadScreenshotFile(const std::string& path, std::string& error);
