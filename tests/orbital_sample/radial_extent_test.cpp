// The radius holding a share of the probability, against a closed form and against samples,
// and the scale that makes a cloud fill the viewer's start view as 2s does.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting_scale.h"
#include "radial_extent.h"
#include "sample_statistics.h"

namespace orbital {
namespace {

using testing::StateOf;

TEST(RadialExtent, OneSMatchesItsClosedForm) {
  // Inside R: 1 - e^(-2R) (1 + 2R + 2R^2), solved here by bisection.
  for (double probability : {0.5, 0.9, 0.95, 0.999}) {
    double low = 0, high = 40;
    for (int step = 0; step < 200; ++step) {
      const double r = 0.5 * (low + high);
      (1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r) < probability ? low : high) = r;
    }
    EXPECT_NEAR(RadiusHoldingProbability(StateOf("1s"), probability), low, 1e-9)
        << probability;
  }
}

// The share of sampled points within the radius is the probability, within sampling error;
// the sums of several n in one angular part need the cross terms of their radial functions.
TEST(RadialExtent, HoldsItsShareOfSampledPoints) {
  constexpr std::size_t kCount = 100000;
  const double threeErrors = 3 * std::sqrt(extentProbability * (1 - extentProbability) / kCount);
  for (const char* expression :
       {"2s", "3d_z2", "4f_z3", "(4,3,2) + 2*(5,2,-1)", "2s - 3s", "1s + 0.8*4s", "sp3",
        "(0.6+0.8i)*2s + i*3s"}) {
    SCOPED_TRACE(expression);
    const ComplexSuperposition state = StateOf(expression);
    const double radius = RadiusHoldingProbability(state, extentProbability);
    std::size_t inside = 0;
    for (const OrbitalPoint& point : testing::DrawPoints(state, 0, kCount, 17))
      inside += testing::Radius(point) < radius;
    EXPECT_NEAR(static_cast<double>(inside) / kCount, extentProbability, threeErrors);
  }
}

TEST(FittingScale, DrawsEveryCloudsExtentAsLargeAsTwoSAtTheMediaScale) {
  EXPECT_EQ(FittingScale(StateOf("2s")), mediaScale);
  const double twoS = mediaScale * RadiusHoldingProbability(StateOf("2s"), extentProbability);
  for (const char* expression : {"1s", "3d_z2", "4f_z3", "(4,3,2) + 2*(5,2,-1)", "(16,15,15)"}) {
    SCOPED_TRACE(expression);
    const ComplexSuperposition state = StateOf(expression);
    const double extent = FittingScale(state) * RadiusHoldingProbability(state, extentProbability);
    EXPECT_NEAR(extent / twoS, 1.0, 0.005);  // three significant digits
  }
}

}  // namespace
}  // namespace orbital
