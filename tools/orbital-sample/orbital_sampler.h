// Independent, exact samples of the electron's position in one real orbital, with the
// sign of the wave function there: |psi|^2 separates into the radial, polar and
// azimuthal densities, and each is sampled by inverting its distribution function.
#pragma once

#include "direction_sampler.h"
#include "orbital_state.h"
#include "radial_sampler.h"
#include "random_source.h"

namespace orbital {

struct OrbitalPoint {
  double x;
  double y;
  double z;
  int sign;  // of psi at the point: 1, -1, or 0 exactly on a node
};

class OrbitalSampler {
 public:
  // The state must be valid (DescribeInvalidState gives nothing).
  explicit OrbitalSampler(const OrbitalState& state);

  // One point, in Bohr radii. Draws, in order: r, cos(theta), then the azimuth's numbers.
  OrbitalPoint Sample(RandomSource& random) const;

 private:
  OrbitalState state;
  RadialSampler radial;
  DirectionSampler direction;
};

}  // namespace orbital
