// Writes RGBA pixels as a PNG file with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: width x height x 4 bytes, R G B A, top row first. Says why on stderr and
// returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);
