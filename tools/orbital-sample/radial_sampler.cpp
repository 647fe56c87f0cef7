// The distribution function of rho = 2r/n by Gauss-Laguerre quadrature, and its inversion.
#include "radial_sampler.h"

#include "portable_math.h"
#include "root_finder.h"

namespace orbital {
namespace {

constexpr int segmentCount = 256;

}  // namespace

RadialSampler::RadialSampler(int n, int l)
    : n(n),
      l(l),
      laguerre(n - l - 1, 2 * l + 1),
      rule(GaussLaguerreRule(n + 1)),
      normalisation(1.0) {
  // With the normalisation still 1, the probability beyond 0 is the raw total.
  normalisation = At(0.0).survival;

  // Far enough out that the probability left beyond is below the smallest 1 - u.
  double farthest = 1.0;
  while (At(farthest).survival > 0x1p-60) farthest *= 2;

  knots.emplace(
      segmentCount, 1.0, 0.0, farthest,
      [this](double u, double low, double high) {
        return SolveRho(u, low, high, low + (high - low) / 2);
      },
      [this](double rho) { return At(rho).density; });
}

double RadialSampler::Polynomial(double rho) const {
  const double value = laguerre(rho);
  return IntegerPower(rho, 2 * l + 2) * value * value;
}

RadialSampler::TailAndDensity RadialSampler::At(double rho) const {
  double integral = 0.0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i)
    integral += rule.weights[i] * Polynomial(rho + rule.nodes[i]);
  const double decay = PortableExp(-rho) / normalisation;
  return {decay * integral, decay * Polynomial(rho)};
}

double RadialSampler::SolveRho(double u, double low, double high, double guess) const {
  // Below one half the distribution function is the better-resolved quantity, above it
  // the probability beyond (1 - u is exact there).
  const bool lowerHalf = u < 0.5;
  const auto residual = [&](double rho) {
    const TailAndDensity at = At(rho);
    return Residual{lowerHalf ? (1 - at.survival) - u : (1 - u) - at.survival, at.density};
  };
  // The distribution function is good to a few units of 2^-53, the tail relatively.
  const double tolerance = lowerHalf ? 0x1p-50 : 0x1p-50 * (1 - u);
  return SolveIncreasing(residual, low, high, guess, tolerance);
}

double RadialSampler::Sample(double u) const {
  const SearchStart start = knots->Locate(u);
  return n * SolveRho(u, start.low, start.high, start.guess) / 2;
}

double RadialSampler::CumulativeProbability(double r) const { return 1 - At(2 * r / n).survival; }

}  // namespace orbital
