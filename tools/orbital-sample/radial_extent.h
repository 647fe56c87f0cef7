// How far a state reaches: the radius of the sphere about the nucleus that holds a given
// share of its probability, from the exact radial density (no sampling).
#pragma once

#include "complex_superposition.h"

namespace orbital {

// The share of the probability that the sizes of clouds are measured by.
inline constexpr double extentProbability = 0.95;

// The radius, in Bohr radii, within which the electron is found with `probability`
// (in (0, 1)). The state is normalised.
double RadiusHoldingProbability(const ComplexSuperposition& state, double probability);

}  // namespace orbital
