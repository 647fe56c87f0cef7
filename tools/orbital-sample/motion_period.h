// How long a state takes to come back to itself: the energies -1/(2 n^2) are rational, so
// psi(t) repeats, wave function and phase alike.
#pragma once

#include <cstdint>

#include "complex_superposition.h"

namespace orbital {

struct MotionPeriod {
  double period;               // the least T > 0 with psi(t + T) = psi(t), atomic units
  std::uint64_t fastestTurns;  // turns of the fastest phase, e^(-i E t) of the lowest n, in it
};

// With L the least common multiple of the 2 n^2 and g the greatest common divisor of the
// whole numbers L / (2 n^2) over the state's n, e^(i t / (2 n^2)) all return to 1 first at
// t = 2 pi L / g; the fastest, of the lowest n, turns L / (2 n^2) / g times meanwhile. A
// single n gives its own phase's period, 4 pi n^2, the time a sign pattern takes to come
// back (the density itself stands still). The state must be non-empty.
MotionPeriod PeriodOfMotion(const ComplexSuperposition& state);

}  // namespace orbital
