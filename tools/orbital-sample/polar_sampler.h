// Exact samples of cos(theta), whose density is P_l^|m|(cos theta)^2 (the sin(theta) of
// the volume element turns d(theta) into d(cos theta)).
#pragma once

#include <optional>

#include "gauss_quadrature.h"
#include "quantile_knots.h"
#include "orthogonal_polynomials.h"

namespace orbital {

// The density is a polynomial of degree 2l in x = cos(theta), even in x, so the
// probability below x is an integral that an (l+1)-node Gauss-Legendre rule on [-1, x]
// gives exactly, as a sum of positive terms. A sample is the root of that = u.
class PolarSampler {
 public:
  PolarSampler(int l, int m);

  // The cos(theta) at which the distribution function equals u, for u in (0, 1).
  double Sample(double u) const;
  // The probability that cos(theta) is below x, for x in [-1, 1].
  double CumulativeProbability(double x) const;
  // PolarSign(l, m, x), with the sampler's own polynomial.
  int Sign(double x) const;

 private:
  double Density(double x) const;        // not normalised
  double LowerIntegral(double x) const;  // of the density over [-1, x], normalised
  double SolveLowerHalf(double probability, double low, double high, double guess) const;

  int order;  // |m|
  LegendrePolynomialPart legendre;
  QuadratureRule rule;
  double normalisation;
  std::optional<QuantileKnots> knots;  // over the lower half, x in [-1, 0]
};

}  // namespace orbital
