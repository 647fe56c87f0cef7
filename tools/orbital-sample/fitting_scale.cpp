// The reference is computed, not written down, so that it is measured exactly as the state.
#include "fitting_scale.h"

#include "number_text.h"
#include "radial_extent.h"
#include "time_evolution.h"

namespace orbital {

double FittingScale(const ComplexSuperposition& state) {
  static const double referenceRadius =
      RadiusHoldingProbability(ToComplex(SingleState({2, 0, 0})), extentProbability);
  const double radius = RadiusHoldingProbability(state, extentProbability);
  // Correctly rounded, so the same on every machine.
  return RoundToSignificantDigits(mediaScale * referenceRadius / radius, 3);
}

double FittingScale(const ComplexSuperposition& state, double time) {
  return FittingScale(AtTime(state, time));
}

}  // namespace orbital
