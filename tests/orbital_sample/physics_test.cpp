// The samples against textbook values: <r>, <r^2>, <cos^2 theta> and the fraction of
// points where psi > 0, on 10^5 points per state, each within 4 standard errors.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "sample_statistics.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::EstimateMean;
using testing::MeanEstimate;
using testing::Radius;

// For a table of states, a large seeded sample is reduced to means of r, r^2, cos^2 theta and the
// share of positive signs, which are compared with closed-form values. The tolerance comes from
// the sample's own standard error, except for the sign share, where it follows from the expected
// probability. The fixed seeds make a run repeatable, so a result near the limit does not flicker.
constexpr std::size_t sampleCount = 100000;
constexpr double allowedStandardErrors = 4.0;

// An empty positiveFraction makes the test skip the sign check for that state while the three
// moments are still compared.
struct StateCase {
  OrbitalState state;
  std::optional<double> positiveFraction;  // where a closed form is known
};

// In Bohr radii: n = 2, l = 1 gives (12 - 2) / 2 = 5.
double MeanRadius(const OrbitalState& s) { return (3.0 * s.n * s.n - s.l * (s.l + 1)) / 2; }

// In squared Bohr radii: n = 1, l = 0 gives 1 * (5 + 1) / 2 = 3.
double MeanRadiusSquared(const OrbitalState& s) {
  return s.n * s.n * (5.0 * s.n * s.n + 1 - 3.0 * s.l * (s.l + 1)) / 2;
}

// For l = 0 this gives -1 / (-1 * 3) = 1/3, the value of an even spread over the sphere; l = 1, m
// = 0 gives 3 / 5.
double MeanCosThetaSquared(const OrbitalState& s) {
  return (2.0 * s.l * (s.l + 1) - 2.0 * s.m * s.m - 1) / ((2.0 * s.l - 1) * (2.0 * s.l + 3));
}

void ExpectWithin(const MeanEstimate& estimate, double expected, const char* what) {
  EXPECT_NEAR(estimate.mean, expected, allowedStandardErrors * estimate.standardError)
      << what << ": " << (estimate.mean - expected) / estimate.standardError << " standard errors";
}

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << "n=" << c.state.n << " l=" << c.state.l << " m=" << c.state.m;
}

class StatePhysics : public ::testing::TestWithParam<StateCase> {};

TEST_P(StatePhysics, MomentsAngularSpreadAndSignFractionMatchTextbookValues) {
  const StateCase& c = GetParam();
  // A seed per state, so that the states' errors are independent of each other.
  const std::uint64_t seed = 1000 + 100 * c.state.n + 10 * c.state.l + (c.state.m + 10);
  const std::vector<OrbitalPoint> points = DrawPoints(c.state, sampleCount, seed);

  std::vector<double> radii, radiiSquared, cosSquared, positive;
  for (const OrbitalPoint& point : points) {
    const double r = Radius(point);
    radii.push_back(r);
    radiiSquared.push_back(r * r);
    cosSquared.push_back(point.z * point.z / (r * r));
    positive.push_back(point.sign > 0 ? 1.0 : 0.0);
  }
  ExpectWithin(EstimateMean(radii), MeanRadius(c.state), "<r>");
  ExpectWithin(EstimateMean(radiiSquared), MeanRadiusSquared(c.state), "<r^2>");
  ExpectWithin(EstimateMean(cosSquared), MeanCosThetaSquared(c.state), "<cos^2 theta>");
  if (c.positiveFraction) {
    const double p = *c.positiveFraction;
    const MeanEstimate fraction = EstimateMean(positive);
    // With p = 1 the binomial error below is zero, so the comparison is made exact: a single point
    // of the wrong sign fails.
    if (p == 1.0) {
      EXPECT_EQ(fraction.mean, 1.0);
    } else {
      // The error is taken from the expected p, not from the sample: for p = 0.5 it is about
      // 0.0016, so the share may be off by about 0.0063.
      EXPECT_NEAR(fraction.mean, p, allowedStandardErrors * std::sqrt(p * (1 - p) / sampleCount))
          << "fraction of points with psi > 0";
    }
  }
}

// Used where a reflection or a rotation about z turns psi into -psi, so both signs are equally
// likely.
const double half = 0.5;

INSTANTIATE_TEST_SUITE_P(
    TextbookStates, StatePhysics,
    ::testing::Values(
        StateCase{{1, 0, 0}, 1.0}, StateCase{{2, 0, 0}, 1 - 7 * std::exp(-2.0)},  // 5.27 %
        StateCase{{2, 1, 0}, half}, StateCase{{2, 1, 1}, half}, StateCase{{3, 0, 0}, std::nullopt},
        StateCase{{3, 1, -1}, half}, StateCase{{3, 2, 0}, 1 - 2 / (3 * std::sqrt(3.0))},  // 61.51 %
        StateCase{{3, 2, 1}, half}, StateCase{{3, 2, -2}, half}, StateCase{{3, 2, 2}, half},
        StateCase{{4, 3, 0}, half}, StateCase{{4, 3, -2}, half}, StateCase{{4, 3, 3}, half},
        // Large n: many radial nodes, high-order angular parts.
        StateCase{{10, 0, 0}, std::nullopt}, StateCase{{10, 5, -3}, half},
        StateCase{{10, 9, 9}, half}, StateCase{{16, 8, 2}, std::nullopt},
        StateCase{{16, 15, -1}, half}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
      const OrbitalState& s = info.param.state;
      // Test names may not hold a '-', so a negative m is spelled out: (3, 2, -2) becomes
      // n3_l2_mminus2.
      return "n" + std::to_string(s.n) + "_l" + std::to_string(s.l) + "_m" +
             (s.m < 0 ? "minus" : "") + std::to_string(std::abs(s.m));
    });

}  // namespace
}  // namespace orbital
