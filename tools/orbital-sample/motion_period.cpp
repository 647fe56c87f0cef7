// Whole-number arithmetic: for n <= 16 the least common multiple of the 2 n^2 is below 2^41.
#include "motion_period.h"

#include <algorithm>
#include <numeric>

#include "portable_math.h"

namespace orbital {

MotionPeriod PeriodOfMotion(const ComplexSuperposition& state) {
  std::uint64_t multiple = 1, lowest = state.front().state.n;
  for (const ComplexTerm& term : state) {
    const std::uint64_t n = term.state.n;
    multiple = std::lcm(multiple, 2 * n * n);
    lowest = std::min(lowest, n);
  }
  return {2 * pi * static_cast<double>(multiple), multiple / (2 * lowest * lowest)};
}

}  // namespace orbital
