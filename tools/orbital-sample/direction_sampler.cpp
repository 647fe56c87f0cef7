// The polar and azimuthal samples put together into a direction and its sign.
#include "direction_sampler.h"

#include <cmath>

namespace orbital {

DirectionSampler::DirectionSampler(int l, int m) : polar(l, m), azimuth(m) {}

Direction DirectionSampler::Sample(RandomSource& random) const {
  Direction d = SampleAngles(random);
  d.sign *= polar.Sign(d.cosTheta);
  return d;
}

Vector3 DirectionSampler::SampleUnit(RandomSource& random) const {
  return SampleAngles(random).UnitVector();
}

Direction DirectionSampler::SampleAngles(RandomSource& random) const {
  const double cosTheta = polar.Sample(random.NextUniform());
  const Azimuth phi = azimuth.Sample(random);
  // (1 - c)(1 + c) keeps its precision near the poles, where 1 - c^2 would not.
  const double sinTheta = std::sqrt((1 - cosTheta) * (1 + cosTheta));
  return {cosTheta, sinTheta, phi.cosPhi, phi.sinPhi, phi.sign};
}

}  // namespace orbital
