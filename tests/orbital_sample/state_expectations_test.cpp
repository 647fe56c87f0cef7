// The mean energy and mean radius shown beside a cloud, against closed forms and against
// the mean of sampled points.
#include <gtest/gtest.h>

#include <cmath>

#include "sample_statistics.h"
#include "state_expectations.h"

namespace orbital {
namespace {

using testing::StateOf;

TEST(RadialMatrixElement, DiagonalIsTheTextbookMeanRadiusForEveryShell) {
  for (int n = 1; n <= maxPrincipalQuantumNumber; ++n) {
    for (int l = 0; l < n; ++l) {
      const double exact = (3.0 * n * n - l * (l + 1)) / 2;
      EXPECT_NEAR(RadialMatrixElement(n, n, l), exact, 1e-11 * exact) << n << "," << l;
    }
  }
}

TEST(RadialMatrixElement, OffDiagonalMatchesClosedFormsAndIsSymmetric) {
  struct Case {
    int n, nPrime, l;
    double exact;
  };
  // By hand from R_10 = 2 e^-r, R_20 = (1 - r/2) e^(-r/2) / sqrt(2),
  // R_21 = r e^(-r/2) / (2 sqrt 6), R_31 = 8 r (1 - r/6) e^(-r/3) / (27 sqrt 6).
  const Case cases[] = {
      {1, 2, 0, -32 * std::sqrt(2.0) / 81},
      {2, 3, 1, -48.0 / 81 * std::pow(6.0 / 5, 6)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RadialMatrixElement(c.n, c.nPrime, c.l), c.exact, 1e-12) << c.n << "," << c.nPrime;
    EXPECT_NEAR(RadialMatrixElement(c.nPrime, c.n, c.l), c.exact, 1e-12) << c.nPrime << "," << c.n;
  }
}

TEST(MeanEnergy, IsTheRydbergOverNSquaredWeightedByTheCoefficients) {
  EXPECT_NEAR(MeanEnergyEv(StateOf("1s")), -rydbergEnergyEv, 1e-12);
  EXPECT_NEAR(MeanEnergyEv(StateOf("sp3")), -rydbergEnergyEv / 4, 1e-12);
  EXPECT_NEAR(MeanEnergyEv(StateOf("1s + 2s")), -rydbergEnergyEv * (0.5 + 0.125), 1e-12);
  EXPECT_NEAR(MeanEnergyEv(StateOf("1s + i*2s")), -rydbergEnergyEv * (0.5 + 0.125), 1e-12);
  EXPECT_NEAR(MeanEnergyEv(StateOf("3*(16,15,0) + 4*2p_z")),
              -rydbergEnergyEv * (0.36 / 256 + 0.64 / 4), 1e-12);
}

TEST(MeanRadius, AddsCrossTermsOnlyBetweenTermsOfOneAngularPart) {
  const double oneTwoS = -32 * std::sqrt(2.0) / 81;
  const double twoThreeP = -48.0 / 81 * std::pow(6.0 / 5, 6);
  struct Case {
    const char* expression;
    double exact;
  };
  const Case cases[] = {
      {"3d_z2", 10.5},
      {"sp", 0.5 * 6 + 0.5 * 5},
      {"2p_x + 3p_y", 0.5 * 5 + 0.5 * 12.5},
      {"2p_x + 3p_x", 0.5 * 5 + 0.5 * 12.5 + twoThreeP},
      {"1s - 2s", 0.5 * 1.5 + 0.5 * 6 - oneTwoS},
      {"0.6*1s + 0.8*2s + (3,1,0)", (0.36 * 1.5 + 0.64 * 6 + 2 * 0.48 * oneTwoS + 12.5) / 2},
      // A quarter turn of phase between the terms: their cross term is imaginary.
      {"2p_x + i*3p_x", 0.5 * 5 + 0.5 * 12.5},
      {"1s + (0.6+0.8i)*2s", 0.5 * 1.5 + 0.5 * 6 + 0.6 * oneTwoS},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MeanRadius(StateOf(c.expression)), c.exact, 1e-12) << c.expression;
}

// Superpositions whose cross terms move the mean far from the terms' own means.
TEST(MeanRadius, IsTheMeanDistanceOfSampledPoints) {
  constexpr std::size_t kCount = 100000;
  for (const char* expression : {"1s + 0.8*4s", "2s - 3s", "(4,3,2) + 2*(5,3,2)"}) {
    SCOPED_TRACE(expression);
    const ComplexSuperposition state = StateOf(expression);
    std::vector<double> radii;
    for (const OrbitalPoint& point : testing::DrawPoints(state, 0.0, kCount, 5))
      radii.push_back(testing::Radius(point));
    const testing::MeanEstimate sampled = testing::EstimateMean(radii);
    EXPECT_NEAR(MeanRadius(state), sampled.mean, 4 * sampled.standardError);
  }
}

}  // namespace
}  // namespace orbital
