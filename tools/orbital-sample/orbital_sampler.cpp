// Puts the radial sample and the direction together into a point and its sign.
#include "orbital_sampler.h"

#include "wave_function.h"

namespace orbital {

OrbitalSampler::OrbitalSampler(const OrbitalState& state)
    : state(state), radial(state.n, state.l), direction(state.l, state.m) {}

OrbitalPoint OrbitalSampler::Sample(RandomSource& random) const {
  const double r = radial.Sample(random.NextUniform());
  const Direction d = direction.Sample(random);
  const int sign = RadialSign(state.n, state.l, r) * d.sign;
  return {r * d.sinTheta * d.cosPhi, r * d.sinTheta * d.sinPhi, r * d.cosTheta, sign};
}

}  // namespace orbital
