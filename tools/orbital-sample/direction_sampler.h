// Exact samples of the direction of the electron in one real orbital, whose density on
// the unit sphere is Y_lm^2, with the sign of Y_lm there.
#pragma once

#include "axis_frame.h"
#include "azimuth_sampler.h"
#include "polar_sampler.h"
#include "random_source.h"

namespace orbital {

struct Direction {
  double cosTheta;
  double sinTheta;
  double cosPhi;
  double sinPhi;
  int sign;  // of Y_lm: 1, -1, or 0 exactly on a nodal plane or cone

  Vector3 UnitVector() const { return {sinTheta * cosPhi, sinTheta * sinPhi, cosTheta}; }
};

class DirectionSampler {
 public:
  DirectionSampler(int l, int m);

  // Draws cos(theta), then the azimuth's numbers.
  Direction Sample(RandomSource& random) const;
  // The same draws and unit vector without the sign, for rejections that judge the
  // direction by the whole superposition's value.
  Vector3 SampleUnit(RandomSource& random) const;

 private:
  // The angles, signed by the azimuth's factor alone.
  Direction SampleAngles(RandomSource& random) const;

  PolarSampler polar;
  AzimuthSampler azimuth;
};

}  // namespace orbital
