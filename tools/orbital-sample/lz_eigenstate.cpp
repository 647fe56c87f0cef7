// The real pair (n,l,|m|), (n,l,-|m|) holds the cos and sin of |m| phi, each with the
// factor sqrt(2) of the real harmonics, hence the 1/sqrt(2).
#include "lz_eigenstate.h"

#include <cmath>
#include <cstdlib>

namespace orbital {

std::vector<ComplexTerm> LzEigenstate(const OrbitalState& state) {
  if (state.m == 0) return {{1.0, state}};
  const int order = std::abs(state.m);
  const double half = std::sqrt(0.5);
  const double sinSign = state.m > 0 ? 1.0 : -1.0;
  return {{{half, 0.0}, {state.n, state.l, order}},
          {{0.0, sinSign * half}, {state.n, state.l, -order}}};
}

}  // namespace orbital
