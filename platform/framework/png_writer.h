// Writes RGBA pixels as a PNG file with libpng, whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: width x height x 4 bytes, R G B A, top row first. The file is written beside
// path and renamed over it once complete (a device or FIFO is written in place). Says why
// on stderr and returns false when it cannot be written; an existing file then stays.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);
