// The grid a boundary surface is found on: fine enough for the surface's shape and for
// its level to enclose the share of the probability it should (for 2p_z, 0.9 within
// 0.05 % with 32 points), and just large enough to hold the region |psi| > psi*.
#pragma once

#include <optional>
#include <string>

#include "complex_superposition.h"
#include "tools/orbital-render/surface/amplitude_grid.h"
#include "tools/orbital-render/surface/state_amplitude.h"

struct LevelGrid {
  AmplitudeGrid grid;
  double level;  // psi*
};

// The region is found on a coarse cube about the nucleus (the sphere holding nearly all
// the probability, from the radial extent) and sampled again on a box around it with
// `gridPoints` points along its longest side; a box that does not hold all of the region
// |psi| > psi* is grown until it does, and one whose cells hold less than the share (a
// share near 1 on too coarse a grid) is sampled more finely. None, with error set, when
// no box does.
std::optional<LevelGrid> SampleLevelGrid(const orbital::ComplexSuperposition& state,
                                         const StateAmplitude& amplitude, double probability,
                                         int gridPoints, std::string* error);
