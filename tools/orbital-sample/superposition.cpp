// Merging and normalising the terms of a superposition.
#include "superposition.h"

#include <algorithm>
#include <cmath>

namespace orbital {
namespace {

// Compares only the three quantum numbers, so terms that differ in coefficient alone count as one
// state.
bool SameState(const OrbitalState& a, const OrbitalState& b) {
  return a.n == b.n && a.l == b.l && a.m == b.m;
}

}  // namespace

Superposition CombineTerms(const std::vector<SuperpositionTerm>& terms) {
  // Dividing by the largest first keeps the sums and the squares from overflowing.
  double largest = 0;
  for (const SuperpositionTerm& term : terms)
    largest = std::max(largest, std::abs(term.coefficient));
  // Covers an empty list as well as all-zero coefficients, and must precede the divisions by the
  // largest.
  if (largest == 0) return {};

  Superposition merged;
  for (const SuperpositionTerm& term : terms) {
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const SuperpositionTerm& t) {
      return SameState(t.state, term.state);
    });
    if (same == merged.end())
      merged.push_back({term.coefficient / largest, term.state});
    else
      same->coefficient += term.coefficient / largest;
  }
  // Terms that cancelled exactly go before the norm is taken. If none remain, the loops below do
  // nothing, so the zero norm never divides.
  std::erase_if(merged, [](const SuperpositionTerm& t) { return t.coefficient == 0; });

  double squares = 0;
  for (const SuperpositionTerm& term : merged) squares += term.coefficient * term.coefficient;
  // For 3 and 4, scaled to 0.75 and 1, the norm is 1.25 and the results are 0.6 and 0.8.
  const double norm = std::sqrt(squares);
  for (SuperpositionTerm& term : merged) term.coefficient /= norm;
  return merged;
}

Superposition SingleState(const OrbitalState& state) { return {{1.0, state}}; }

}  // namespace orbital
