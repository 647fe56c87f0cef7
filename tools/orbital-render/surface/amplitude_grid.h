// psi of a real state, or |psi| of a complex one, at every point of a grid box, worked out
// on all cores.
#pragma once

#include <vector>

#include "tools/orbital-render/surface/grid_box.h"
#include "tools/orbital-render/surface/state_amplitude.h"

struct AmplitudeGrid {
  GridBox box;
  std::vector<float> values;  // psi or |psi|, in the box's order

  // The largest |psi| on the box's faces: a region |psi| > level closes inside the box
  // when this is below the level.
  float LargestOnFaces() const;
};

AmplitudeGrid SampleAmplitudes(const StateAmplitude& amplitude, const GridBox& box);
