// The sign written with each point is the sign of psi there: it changes only across the
// nodes, and it agrees with the wave function evaluated at the point.
#include <gtest/gtest.h>

#include <cmath>

#include "orbital_names.h"
#include "sample_statistics.h"
#include "wave_function.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::Radius;

// Expected sign of an s orbital at radius r, given its radial nodes in increasing order
// (positive inside the first).
int SignBetweenNodes(double r, const std::vector<double>& nodes) {
  int sign = 1;
  for (double node : nodes) {
    if (r > node) sign = -sign;
  }
  return sign;
}

TEST(Signs, OfSOrbitalsChangeOnlyAcrossTheRadialNodes) {
  const double root3 = std::sqrt(3.0);
  const struct {
    OrbitalState state;
    std::vector<double> nodes;
  } cases[] = {{{2, 0, 0}, {2.0}}, {{3, 0, 0}, {(9 - 3 * root3) / 2, (9 + 3 * root3) / 2}}};
  for (const auto& c : cases) {
    int mismatches = 0;
    for (const OrbitalPoint& point : DrawPoints(c.state, 100000, 5)) {
      if (point.sign != SignBetweenNodes(Radius(point), c.nodes)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0) << "n=" << c.state.n;
  }
}

TEST(Signs, AgreeWithTheWaveFunctionAtEveryPointOfEveryNamedOrbital) {
  for (int n = 1; n <= 5; ++n) {
    for (int l = 0; l < n && l <= 3; ++l) {
      for (const std::string& name : OrbitalNamesOfSubshell(n, l)) {
        const OrbitalState state = *ParseOrbitalName(name);
        int mismatches = 0, positive = 0;
        for (const OrbitalPoint& point : DrawPoints(state, 4000, 11)) {
          const double psi = WaveFunction(state, point.x, point.y, point.z);
          if (point.sign != (psi > 0) - (psi < 0)) ++mismatches;
          positive += point.sign > 0;
        }
        EXPECT_EQ(mismatches, 0) << name;
        EXPECT_GT(positive, 0) << name;
      }
    }
  }
}

}  // namespace
}  // namespace orbital
