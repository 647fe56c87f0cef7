// The box's arithmetic.
#include "tools/orbital-render/surface/grid_box.h"

#include <cmath>

// Converts between grid indices, storage offsets and positions, and sizes a box for a span;
// widening the first factor keeps the whole product out of int.
std::size_t GridBox::PointCount() const {
  return static_cast<std::size_t>(counts[0]) * counts[1] * counts[2];
}

std::size_t GridBox::Index(int i, int j, int k) const {
  return (static_cast<std::size_t>(i) * counts[1] + j) * counts[2] + k;
}

std::array<double, 3> GridBox::Point(int i, int j, int k) const {
  return {origin[0] + i * spacing, origin[1] + j * spacing, origin[2] + k * spacing};
}

GridBox BoxSpanning(const std::array<double, 3>& low, const std::array<double, 3>& high,
                    double spacing) {
  GridBox box;
  box.origin = low;
  box.spacing = spacing;
  // Ceil counts cells and the 1 adds the closing point: a span of 1 at spacing 0.3 takes 4 cells,
  // 5 points.
  for (int axis = 0; axis < 3; ++axis)
    box.counts[axis] = static_cast<int>(std::ceil((high[axis] - low[axis]) / spacing)) + 1;
  return box;
}
