// The checks behind the tool's error for impossible quantum numbers.
#include "orbital_state.h"

#include <cstdlib>

namespace orbital {

// Tests n, then l, then m, and returns a sentence for the first rule broken with all three numbers
// attached, or an empty string. The order matters because l is judged against n and m against l.
std::string DescribeInvalidState(const OrbitalState& state) {
  const std::string numbers = " (n=" + std::to_string(state.n) + ", l=" + std::to_string(state.l) +
                              ", m=" + std::to_string(state.m) + ")";
  if (state.n < 1) return "n must be at least 1" + numbers;
  if (state.n > maxPrincipalQuantumNumber)
    return "n must be at most " + std::to_string(maxPrincipalQuantumNumber) + numbers;
  if (state.l < 0) return "l must not be negative" + numbers;
  if (state.l >= state.n) return "l must be less than n" + numbers;
  if (std::abs(state.m) > state.l) return "|m| must not exceed l" + numbers;
  return {};
}

}  // namespace orbital
