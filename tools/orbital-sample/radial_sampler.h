// Exact samples of the distance from the nucleus, whose density is r^2 R_nl(r)^2.
#pragma once

#include <optional>

#include "gauss_quadrature.h"
#include "quantile_knots.h"
#include "orthogonal_polynomials.h"

namespace orbital {

// In rho = 2r/n the density is q(rho) e^(-rho) with q = rho^(2l+2) L^2 a polynomial of
// degree 2n, so the probability beyond rho is e^(-rho) times the integral of
// q(rho + s) e^(-s) over s >= 0, which an (n+1)-node Gauss-Laguerre rule gives exactly,
// as a sum of positive terms (no cancellation at any n). A sample is the root of
// distribution function = u.
class RadialSampler {
 public:
  RadialSampler(int n, int l);

  // The r at which the distribution function equals u, for u in (0, 1).
  double Sample(double u) const;
  // The probability that the electron is within r of the nucleus.
  double CumulativeProbability(double r) const;

 private:
  struct TailAndDensity {
    double survival;  // probability beyond rho
    double density;   // probability density at rho
  };

  double Polynomial(double rho) const;  // q(rho), not normalised
  TailAndDensity At(double rho) const;
  double SolveRho(double u, double low, double high, double guess) const;

  int n;
  int l;
  LaguerrePolynomial laguerre;
  QuadratureRule rule;
  double normalisation;
  std::optional<QuantileKnots> knots;
};

}  // namespace orbital
