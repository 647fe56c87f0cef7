// The distribution function of cos(theta) by Gauss-Legendre quadrature, and its inversion
// on the lower half [-1, 0]; the upper half follows by the density's symmetry.
#include "polar_sampler.h"

#include "root_finder.h"
#include "wave_function.h"

namespace orbital {
namespace {

constexpr int segmentCount = 128;

}  // namespace

PolarSampler::PolarSampler(int l, int m)
    : order(m < 0 ? -m : m),
      legendre(l, order),
      rule(GaussLegendreRule(l + 1)),
      normalisation(1.0) {
  // With the normalisation still 1, the lower integral up to 0 is half the raw total.
  normalisation = 2 * LowerIntegral(0.0);
  knots.emplace(
      segmentCount, 0.5, -1.0, 0.0,
      [this](double p, double low, double high) {
        return SolveLowerHalf(p, low, high, low + (high - low) / 2);
      },
      [this](double x) { return Density(x) / normalisation; });
}

double PolarSampler::Density(double x) const {
  const double part = legendre(x);
  const double sinSquared = (1 - x) * (1 + x);
  double density = part * part;
  for (int i = 0; i < order; ++i) density *= sinSquared;
  return density;
}

double PolarSampler::LowerIntegral(double x) const {
  const double halfWidth = (x + 1) / 2;
  double sum = 0.0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i)
    sum += rule.weights[i] * Density(-1 + halfWidth * (1 + rule.nodes[i]));
  return halfWidth * sum / normalisation;
}

double PolarSampler::SolveLowerHalf(double probability, double low, double high,
                                    double guess) const {
  const auto residual = [&](double x) {
    return Residual{LowerIntegral(x) - probability, Density(x) / normalisation};
  };
  // A sum of positive terms: good to a few units in the last place, relatively.
  return SolveIncreasing(residual, low, high, guess, 0x1p-50 * probability);
}

double PolarSampler::Sample(double u) const {
  // The density is even: the upper half mirrors the lower one, and 1 - u is exact there.
  const bool lowerHalf = u < 0.5;
  const double probability = lowerHalf ? u : 1 - u;
  const SearchStart start = knots->Locate(probability);
  const double x = SolveLowerHalf(probability, start.low, start.high, start.guess);
  return lowerHalf ? x : -x;
}

int PolarSampler::Sign(double x) const { return PolarSign(legendre, order, x); }

double PolarSampler::CumulativeProbability(double x) const {
  return x <= 0 ? LowerIntegral(x) : 1 - LowerIntegral(-x);
}

}  // namespace orbital
