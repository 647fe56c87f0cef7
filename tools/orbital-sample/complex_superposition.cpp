// Merging and normalising complex terms, part by part in plain IEEE 754 operations, so
// that a real coefficient meets exactly the operations of a real merge.
#include "complex_superposition.h"

#include <algorithm>
#include <cmath>

namespace orbital {
namespace {

// Turns a list of complex terms into a unit-norm state over distinct orbitals, and converts
// between real and complex superpositions. CombineComplexTerms scales by the largest part, merges
// repeats, drops exact zeros and only then normalises, so cancelled terms never reach the norm.
// The conversions copy term by term and neither merge nor rescale.
bool SameState(const OrbitalState& a, const OrbitalState& b) {
  return a.n == b.n && a.l == b.l && a.m == b.m;
}

double LargestPart(const std::complex<double>& c) {
  return std::max(std::abs(c.real()), std::abs(c.imag()));
}

std::complex<double> Divided(const std::complex<double>& c, double divisor) {
  return {c.real() / divisor, c.imag() / divisor};
}

}  // namespace

ComplexSuperposition CombineComplexTerms(const std::vector<ComplexTerm>& terms) {
  // Dividing by the largest part first keeps the sums and the squares from overflowing.
  double largest = 0;
  for (const ComplexTerm& term : terms) largest = std::max(largest, LargestPart(term.coefficient));
  // No terms, or only zero ones, give the empty state here, before anything is divided by zero.
  if (largest == 0) return {};

  ComplexSuperposition merged;
  for (const ComplexTerm& term : terms) {
    // The search keeps a repeated state at its first position, so the output order follows the
    // input.
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const ComplexTerm& t) {
      return SameState(t.state, term.state);
    });
    const std::complex<double> scaled = Divided(term.coefficient, largest);
    if (same == merged.end())
      merged.push_back({scaled, term.state});
    else
      same->coefficient = {same->coefficient.real() + scaled.real(),
                           same->coefficient.imag() + scaled.imag()};
  }
  std::erase_if(merged, [](const ComplexTerm& t) {
    return t.coefficient.real() == 0 && t.coefficient.imag() == 0;
  });

  double squares = 0;
  for (const ComplexTerm& term : merged) {
    const std::complex<double>& c = term.coefficient;
    squares += c.real() * c.real() + c.imag() * c.imag();
  }
  // For 3 and 4i the scaled parts are 0.75 and 1, the squares sum to 1.5625 and the norm is 1.25,
  // giving 0.6 and 0.8i. If every term cancelled, the loop below has nothing to divide.
  const double norm = std::sqrt(squares);
  for (ComplexTerm& term : merged) term.coefficient = Divided(term.coefficient, norm);
  return merged;
}

bool IsReal(const ComplexSuperposition& superposition) {
  return std::all_of(superposition.begin(), superposition.end(),
                     [](const ComplexTerm& term) { return term.coefficient.imag() == 0; });
}

ComplexSuperposition ToComplex(const Superposition& superposition) {
  ComplexSuperposition complex;
  for (const SuperpositionTerm& term : superposition)
    complex.push_back({term.coefficient, term.state});
  return complex;
}

Superposition RealPartOf(const ComplexSuperposition& superposition) {
  Superposition real;
  // A purely imaginary term stays with coefficient 0, and the result is not scaled back to unit
  // norm.
  for (const ComplexTerm& term : superposition)
    real.push_back({term.coefficient.real(), term.state});
  return real;
}

}  // namespace orbital
