// The quantum numbers of one real hydrogen orbital and the ranges the tool accepts.
#pragma once

#include <string>

namespace orbital {

// Principal quantum numbers up to this are sampled to full double precision.
inline constexpr int maxPrincipalQuantumNumber = 16;

// A real orbital: m > 0 takes the cos(m phi) combination of the complex ones, m < 0 the
// sin(|m| phi) one, m = 0 the z-axis symmetric one; z is the quantisation axis.
struct OrbitalState {
  int n = 1;
  int l = 0;
  int m = 0;
};

// Empty when 1 <= n <= maxPrincipalQuantumNumber, 0 <= l < n and |m| <= l; otherwise why
// the numbers are impossible (or out of the tool's range), as one sentence.
std::string DescribeInvalidState(const OrbitalState& state);

}  // namespace orbital
