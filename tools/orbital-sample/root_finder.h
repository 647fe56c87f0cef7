// Inverts an increasing function to full double precision: Newton's method kept inside a
// shrinking bracket, falling back to bisection where Newton strays or stalls (at the
// nodes of an orbital the density, Newton's slope, is zero).
#pragma once

#include <cmath>

namespace orbital {

// What the function to invert gives at a point: its value minus the target, and its
// slope there (the probability density when inverting a distribution function).
struct Residual {
  double value;
  double slope;
};

// The x in [low, high] where residual(x).value changes sign, given that it is increasing,
// not positive at low and not negative at high. Stops once |value| <= tolerance (set it
// to the rounding error of the value, below which steps only chase noise), once Newton's
// step is within a unit or two in the last place of x, or when the bracket is one unit in
// the last place wide. `guess` is where to start (outside the bracket the
// midpoint is used). Deterministic: the same arguments give the same bits.
template <class ResidualFunction>
double SolveIncreasing(const ResidualFunction& residual, double low, double high, double guess,
                       double tolerance) {
  constexpr int maxSteps = 200;
  double x = (guess > low && guess < high) ? guess : low + (high - low) / 2;
  double previousMagnitude = INFINITY;
  for (int step = 0; step < maxSteps; ++step) {
    const Residual at = residual(x);
    const double newton = x - at.value / at.slope;
    const bool converged =
        std::abs(at.value) <= tolerance || std::abs(newton - x) <= 0x1p-51 * std::abs(x);
    if (converged) return (newton >= low && newton <= high) ? newton : x;
    (at.value < 0 ? low : high) = x;
    // Newton has to land inside the bracket and at least halve the residual each step.
    const bool newtonHelps =
        newton > low && newton < high && std::abs(at.value) <= previousMagnitude / 2;
    const double next = newtonHelps ? newton : low + (high - low) / 2;
    if (next == low || next == high) return next;
    previousMagnitude = std::abs(at.value);
    x = next;
  }
  return x;
}

}  // namespace orbital
