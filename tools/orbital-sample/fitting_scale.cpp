// The reference is computed, not written down, so that it is measured exactly as the state.
#include "fitting_scale.h"

#include <charconv>

#include "radial_extent.h"

namespace orbital {
namespace {

// Correctly rounded both ways, so the same on every machine.
double ToThreeSignificantDigits(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 2);
  double rounded = value;
  std::from_chars(text, written.ptr, rounded);
  return rounded;
}

}  // namespace

double FittingScale(const ComplexSuperposition& state) {
  static const double referenceRadius =
      RadiusHoldingProbability(ToComplex(SingleState({2, 0, 0})), extentProbability);
  const double radius = RadiusHoldingProbability(state, extentProbability);
  return ToThreeSignificantDigits(mediaScale * referenceRadius / radius);
}

}  // namespace orbital
