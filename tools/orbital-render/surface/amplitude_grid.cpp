// Slabs of constant x are sampled in parallel; the points are independent. A complex psi has
// no sign to mesh, only its magnitude.
#include "tools/orbital-render/surface/amplitude_grid.h"

#include <algorithm>
#include <cmath>

#include "tools/orbital-render/surface/parallel_for.h"

AmplitudeGrid SampleAmplitudes(const StateAmplitude& amplitude, const GridBox& box) {
  AmplitudeGrid grid{box, std::vector<float>(box.PointCount())};
  const bool real = amplitude.IsReal();
  ForEachInParallel(static_cast<std::size_t>(box.counts[0]), [&](std::size_t slab) {
    const int i = static_cast<int>(slab);
    for (int j = 0; j < box.counts[1]; ++j) {
      for (int k = 0; k < box.counts[2]; ++k) {
        const auto [x, y, z] = box.Point(i, j, k);
        const Amplitude value = amplitude(x, y, z);
        grid.values[box.Index(i, j, k)] = static_cast<float>(real ? value.real : value.Magnitude());
      }
    }
  });
  return grid;
}

float AmplitudeGrid::LargestOnFaces() const {
  float largest = 0;
  const int lastK = box.counts[2] - 1;
  for (int i = 0; i < box.counts[0]; ++i) {
    for (int j = 0; j < box.counts[1]; ++j) {
      // Off the x and y faces only the two z ends are on a face.
      const bool sideFace = i == 0 || j == 0 || i == box.counts[0] - 1 || j == box.counts[1] - 1;
      const int step = sideFace ? 1 : std::max(1, lastK);
      for (int k = 0; k <= lastK; k += step)
        largest = std::max(largest, std::abs(values[box.Index(i, j, k)]));
    }
  }
  return largest;
}
