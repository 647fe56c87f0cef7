// Reads the current GL context's back buffer before it is presented.
#pragma once

#include <cstdint>
#include <vector>

// width x height x 4 bytes, R G B A, top row first. The GL state it touches is restored.
std::vector<std::uint8_t> ReadBackBuffer(int width, int height);

// The same into pixels, whose memory is reused from one call to the next (a recorder of
// many frames then neither allocates nor clears a frame's worth each time). False, with
// pixels emptied, when the read fails.
bool ReadBackBufferInto(int width, int height, std::vector<std::uint8_t>& pixels);
