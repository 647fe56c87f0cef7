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

// e^(i t / (2 n^2)) is back at 1 after 4 pi n^2 = 2 pi (2 n^2), so all of the state's are
// first at t = 2 pi L, L the least common multiple of their 2 n^2; the fastest turns
// L / (2 n^2) times meanwhile. A single n gives its own phase's period, the time its sign
// pattern takes to come back (its density stands still). The state must be non-empty.
MotionPeriod PeriodOfMotion(const ComplexSuperposition& state);

}  // namespace orbital
