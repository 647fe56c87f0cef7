// The eigenstates of L_z, R_nl Y_l^m with e^(i m phi), written in the real orbitals.
#pragma once

#include <vector>

#include "complex_superposition.h"

namespace orbital {

// Without the Condon-Shortley phase, as the real orbitals: [n,l,0] is (n,l,0), and
// e^(+-i|m|phi) = cos(|m|phi) +- i sin(|m|phi) makes [n,l,m] = ((n,l,|m|) + i (n,l,-|m|))/sqrt(2)
// for m > 0 and ((n,l,|m|) - i (n,l,-|m|))/sqrt(2) for m < 0. The state must be valid.
std::vector<ComplexTerm> LzEigenstate(const OrbitalState& state);

}  // namespace orbital
