// Expectation values of a state that a learner reads beside its cloud: the mean energy and
// the mean distance of the electron from the nucleus, exact for any superposition.
#pragma once

#include "complex_superposition.h"

namespace orbital {

// Hydrogen's ionisation energy with an infinitely heavy nucleus (the Rydberg energy), in eV.
inline constexpr double rydbergEnergyEv = 13.605693122994;

// <E> = -Ry * sum of |c|^2 / n^2, in eV (the states are eigenstates of the energy).
double MeanEnergyEv(const ComplexSuperposition& state);

// <n l | r | n' l>: the integral of R_nl R_n'l r^3 over r, in Bohr radii. The polynomial
// parts are integrated exactly by a Gauss-Laguerre rule.
double RadialMatrixElement(int n, int nPrime, int l);

// <r> = sum over i, j of conj(c_i) c_j <i|r|j>, in Bohr radii; the angular parts are
// orthonormal, so only terms of the same l and m contribute.
double MeanRadius(const ComplexSuperposition& state);

}  // namespace orbital
