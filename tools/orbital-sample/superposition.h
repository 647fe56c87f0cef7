// A real superposition of hydrogen orbitals: sum of c_i psi_i over distinct states, with
// the coefficients normalised (sum of c_i^2 = 1, the states being orthonormal).
#pragma once

#include <vector>

#include "orbital_state.h"

namespace orbital {

struct SuperpositionTerm {
  double coefficient;
  OrbitalState state;
};

// Distinct states, non-zero coefficients whose squares sum to 1, in the order first given.
using Superposition = std::vector<SuperpositionTerm>;

// Adds up the coefficients of repeated states, drops the terms that cancel and scales the
// rest to unit norm; empty when nothing is left. The coefficients must be finite.
Superposition CombineTerms(const std::vector<SuperpositionTerm>& terms);

// The superposition of one state alone, with coefficient 1.
Superposition SingleState(const OrbitalState& state);

}  // namespace orbital
