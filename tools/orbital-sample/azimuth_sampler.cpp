// Inversion of the azimuth's distribution function within one period of the density.
#include "azimuth_sampler.h"

#include <cstdlib>

#include "portable_math.h"
#include "root_finder.h"

namespace orbital {
namespace {

constexpr int segmentCount = 64;

}  // namespace

AzimuthSampler::AzimuthSampler(int m) : m(m), direction(m > 0 ? 1.0 : -1.0) {
  if (m == 0) return;
  knots.emplace(
      segmentCount, 1.0, 0.0, 2 * pi,
      [this](double v, double low, double high) {
        return SolveKepler(v, low, high, low + (high - low) / 2);
      },
      [this](double beta) { return (1 + direction * PortableCos(beta)) / (2 * pi); });
}

double AzimuthSampler::SolveKepler(double v, double low, double high, double guess) const {
  const double target = 2 * pi * v;
  const auto residual = [&](double beta) {
    const SineAndCosine at = PortableSinCos(beta);
    return Residual{beta + direction * at.sine - target, 1 + direction * at.cosine};
  };
  // Values up to 2 pi, good to a few units of 2^-53 of that.
  return SolveIncreasing(residual, low, high, guess, 0x1p-50 * 2 * pi);
}

Azimuth AzimuthSampler::Sample(RandomSource& random) const {
  double phi;
  int sign = 1;
  if (m == 0) {
    phi = 2 * pi * random.NextUniform();
  } else {
    const int order = std::abs(m);
    const std::uint64_t period = random.NextBelow(2 * order);
    const double v = random.NextUniform();
    const SearchStart start = knots->Locate(v);
    const double beta = SolveKepler(v, start.low, start.high, start.guess);
    // |m| phi = period pi + beta / 2, and cos or sin of that is (-1)^period times
    // cos(beta / 2) (positive below beta = pi) or sin(beta / 2) (positive above 0).
    const int half = m > 0 ? (beta < pi) - (beta > pi) : (beta > 0);
    sign = period % 2 == 0 ? half : -half;
    phi = (static_cast<double>(period) * pi + beta / 2) / order;
  }
  const SineAndCosine at = PortableSinCos(phi);
  return {at.cosine, at.sine, sign};
}

}  // namespace orbital
