// Exact samples of the azimuth phi, whose density is cos^2(m phi) for m > 0,
// sin^2(|m| phi) for m < 0 and uniform for m = 0.
#pragma once

#include <optional>

#include "quantile_knots.h"
#include "random_source.h"

namespace orbital {

struct Azimuth {
  double cosPhi;
  double sinPhi;
  int sign;  // of cos(m phi) or sin(|m| phi): 1, -1, or 0 on a nodal plane
};

// The density repeats 2|m| times round the circle: a sample picks one period uniformly,
// then the angle within it by inverting its distribution function, which in
// beta = 2 |m| phi (mod 2 pi) is (beta + sin(beta)) / 2 pi for cos^2 and
// (beta - sin(beta)) / 2 pi for sin^2: Kepler's equation, solved to full precision.
class AzimuthSampler {
 public:
  explicit AzimuthSampler(int m);

  // Draws the period (for m != 0) and then one uniform number.
  Azimuth Sample(RandomSource& random) const;

 private:
  // beta in [low, high] where the distribution function within a period equals v.
  double SolveKepler(double v, double low, double high, double guess) const;

  int m;
  double direction;                    // +1 for cos^2, -1 for sin^2
  std::optional<QuantileKnots> knots;  // for m != 0
};

}  // namespace orbital
