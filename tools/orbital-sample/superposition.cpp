// A real superposition is merged as a complex one whose imaginary parts are all zero.
#include "superposition.h"

#include "complex_superposition.h"

namespace orbital {

Superposition CombineTerms(const std::vector<SuperpositionTerm>& terms) {
  return RealPartOf(CombineComplexTerms(ToComplex(terms)));
}

Superposition SingleState(const OrbitalState& state) { return {{1.0, state}}; }

}  // namespace orbital
