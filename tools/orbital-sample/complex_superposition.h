// A superposition with complex coefficients over the real orbitals, sum of c_k phi_k: the
// form of every state the tool takes (complex coefficients, the eigenstates of L_z, a state
// at a time), normalised so that the sum of |c_k|^2 is 1.
#pragma once

#include <complex>
#include <vector>

#include "superposition.h"

namespace orbital {

struct ComplexTerm {
  std::complex<double> coefficient;
  OrbitalState state;  // a real orbital
};

// Distinct states, non-zero coefficients whose squared magnitudes sum to 1, in the order
// first given.
using ComplexSuperposition = std::vector<ComplexTerm>;

// Adds up the coefficients of repeated states, drops the terms that cancel and scales the
// rest to unit norm; empty when nothing is left. The coefficients must be finite. Real
// coefficients come out exactly as CombineTerms gives them.
ComplexSuperposition CombineComplexTerms(const std::vector<ComplexTerm>& terms);

// The same superposition with complex coefficients.
ComplexSuperposition ToComplex(const Superposition& superposition);

// The real superposition of the real parts of the coefficients, every term kept.
Superposition RealPartOf(const ComplexSuperposition& superposition);

// Whether every coefficient is real.
bool IsReal(const ComplexSuperposition& superposition);

}  // namespace orbital
