// Puts the three one-dimensional samples together into a point and its sign.
#include "orbital_sampler.h"

#include <cmath>

#include "wave_function.h"

namespace orbital {

OrbitalSampler::OrbitalSampler(const OrbitalState& state)
    : state(state), radial(state.n, state.l), polar(state.l, state.m), azimuth(state.m) {}

OrbitalPoint OrbitalSampler::Sample(RandomSource& random) const {
  const double r = radial.Sample(random.NextUniform());
  const double cosTheta = polar.Sample(random.NextUniform());
  const Azimuth phi = azimuth.Sample(random);
  // (1 - c)(1 + c) keeps its precision near the poles, where 1 - c^2 would not.
  const double sinTheta = std::sqrt((1 - cosTheta) * (1 + cosTheta));
  const int sign =
      RadialSign(state.n, state.l, r) * PolarSign(state.l, state.m, cosTheta) * phi.sign;
  return {r * sinTheta * phi.cosPhi, r * sinTheta * phi.sinPhi, r * cosTheta, sign};
}

}  // namespace orbital
