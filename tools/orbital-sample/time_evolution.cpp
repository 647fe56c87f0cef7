// Phases from basic IEEE 754 operations, the exact remainder and the portable sine and
// cosine, so that a state at a time has the same bits on every machine.
#include "time_evolution.h"

#include <algorithm>
#include <cmath>

#include "portable_math.h"

namespace orbital {

double PhaseAngle(std::uint64_t numerator, std::uint64_t denominator, double time) {
  const double top = static_cast<double>(numerator), bottom = static_cast<double>(denominator);
  return std::fmod(time, 2 * pi * bottom / top) * top / bottom;
}

double PhaseAngle(int n, double time) {
  return PhaseAngle(1, 2 * static_cast<std::uint64_t>(n) * n, time);
}

std::complex<double> Turned(const std::complex<double>& c, double angle) {
  const SineAndCosine at = PortableSinCos(angle);
  return {c.real() * at.cosine - c.imag() * at.sine, c.real() * at.sine + c.imag() * at.cosine};
}

ComplexSuperposition AtTime(const ComplexSuperposition& state, double time) {
  ComplexSuperposition evolved;
  for (const ComplexTerm& term : state)
    evolved.push_back({Turned(term.coefficient, PhaseAngle(term.state.n, time)), term.state});
  return evolved;
}

bool RealPartVanishes(const ComplexSuperposition& state, double time) {
  const ComplexSuperposition evolved = AtTime(state, time);
  return std::all_of(evolved.begin(), evolved.end(),
                     [](const ComplexTerm& term) { return term.coefficient.real() == 0; });
}

}  // namespace orbital
