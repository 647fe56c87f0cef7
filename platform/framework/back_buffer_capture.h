// Reads the current GL context's back buffer before it is presented.
#pragma once

#include <cstdint>
#include <vector>

// width x height x 4 bytes, R G B A, top row first. The GL state it touches is restored.
std::vector<std::uint8_t> ReadBackBuffer(int width, int height);
