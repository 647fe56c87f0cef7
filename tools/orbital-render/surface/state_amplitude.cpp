// R_nl(r) is shared by the terms of one shell and Y_lm by those of one angular part, so a
// hybrid of four terms costs two radial and four angular evaluations.
#include "tools/orbital-render/surface/state_amplitude.h"

#include <algorithm>
#include <cmath>

double Amplitude::Magnitude() const { return std::hypot(real, imaginary); }

StateAmplitude::StateAmplitude(const orbital::ComplexSuperposition& state) {
  for (const orbital::ComplexTerm& term : state)
    Add(term.coefficient.real(), term.coefficient.imag(), term.state);
}

void StateAmplitude::Add(double real, double imaginary, const orbital::OrbitalState& state) {
  auto shell = std::find_if(shells.begin(), shells.end(),
                            [&](const Shell& s) { return s.n == state.n && s.l == state.l; });
  if (shell == shells.end())
    shell = shells.insert(shells.end(), {state.n, state.l, orbital::RadialFunction(state.n, state.l)});
  const std::pair<int, int> numbers{state.l, state.m};
  auto part = std::find(partNumbers.begin(), partNumbers.end(), numbers);
  if (part == partNumbers.end()) {
    partNumbers.push_back(numbers);
    parts.push_back({orbital::AngularFunction(state.l, state.m), {}});
    part = partNumbers.end() - 1;
  }
  parts[part - partNumbers.begin()].terms.push_back(
      {real, imaginary, static_cast<std::size_t>(shell - shells.begin())});
  this->real = this->real && imaginary == 0;
}

Amplitude StateAmplitude::operator()(double x, double y, double z) const {
  const double r = std::sqrt(x * x + y * y + z * z);
  // At the nucleus every direction gives the same value for s and zero for the rest.
  const double inverse = r > 0 ? 1.0 / r : 0.0;
  const double ux = x * inverse, uy = y * inverse, uz = r > 0 ? z * inverse : 1.0;
  // One value per shell: a state has at most one shell per (n, l).
  constexpr int kMostShells =
      orbital::maxPrincipalQuantumNumber * (orbital::maxPrincipalQuantumNumber + 1) / 2;
  double radial[kMostShells];
  for (std::size_t s = 0; s < shells.size(); ++s) radial[s] = shells[s].function(r);
  Amplitude value;
  for (const AngularPart& part : parts) {
    double real = 0, imaginary = 0;
    for (const RadialTerm& term : part.terms) {
      real += term.real * radial[term.shell];
      imaginary += term.imaginary * radial[term.shell];
    }
    const double angular = part.function(ux, uy, uz);
    value.real += real * angular;
    value.imaginary += imaginary * angular;
  }
  return value;
}
