// A picture as RGB rows, whether read from a window or from a PNG file.
#pragma once

#include <cstdint>
#include <vector>

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first

  const std::uint8_t* At(int x, int y) const { return &rgb[3 * (y * width + x)]; }
};
