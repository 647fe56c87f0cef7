// Kolmogorov-Smirnov tests of r, cos(theta) and phi against closed-form distribution
// functions: they catch a dropped Jacobian, a binned or quantised coordinate, or a
// density with the wrong shape, which the moments alone can miss.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "portable_math.h"
#include "sample_statistics.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::KolmogorovSmirnovCritical;
using testing::KolmogorovSmirnovDistance;
using testing::Radius;

// Draws points from one orbital, reduces each to a single coordinate and measures how far their
// empirical distribution lies from an exact one. The instantiated table supplies the state, the
// coordinate and its cumulative function, and the one parameterised test runs them all.
// CoordinateOf and the functions must agree on range: cos(theta) runs from -1 to 1, and phi from 0
// to a full turn.
constexpr std::size_t sampleCount = 100000;

enum class Coordinate { radius, cosTheta, phi };

double CoordinateOf(const OrbitalPoint& point, Coordinate coordinate) {
  switch (coordinate) {
    case Coordinate::radius:
      return Radius(point);
    case Coordinate::cosTheta:
      return point.z / Radius(point);
    case Coordinate::phi: {
      const double phi = std::atan2(point.y, point.x);
      // atan2 returns angles from -pi to pi, while the closed forms start at 0, so -pi/2 becomes 3
      // pi/2.
      return phi < 0 ? phi + 2 * pi : phi;
    }
  }
  // Every enumerator returns above; this line serves compilers that see a path past the switch.
  return 0.0;
}

struct DistributionCase {
  const char* name;
  OrbitalState state;
  Coordinate coordinate;
  // Must be normalised, rising from 0 to 1 over the coordinate's range, since it is compared
  // directly with fractions of the sample.
  std::function<double(double)> cdf;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DistributionCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const DistributionCase& c, std::ostream* out) { *out << c.name; }

class ClosedFormDistribution : public ::testing::TestWithParam<DistributionCase> {};

TEST_P(ClosedFormDistribution, PassesKolmogorovSmirnovAtOneInAThousand) {
  const DistributionCase& c = GetParam();
  std::vector<double> values;
  for (const OrbitalPoint& point : DrawPoints(c.state, sampleCount, 77))
    values.push_back(CoordinateOf(point, c.coordinate));
  // The seed is fixed, so the verdict is the same on every run and a failure can be reproduced.
  EXPECT_LT(KolmogorovSmirnovDistance(values, c.cdf), KolmogorovSmirnovCritical(sampleCount));
}

INSTANTIATE_TEST_SUITE_P(
    Orbitals, ClosedFormDistribution,
    ::testing::Values(
        DistributionCase{"r_1s",
                         {1, 0, 0},
                         Coordinate::radius,
                         [](double r) { return 1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r); }},
        DistributionCase{
            "r_2s",
            {2, 0, 0},
            Coordinate::radius,
            [](double r) { return 1 - std::exp(-r) * (1 + r + r * r / 2 + std::pow(r, 4) / 8); }},
        // Density x^2 on [-1, 1].
        DistributionCase{"cos_theta_2p_z",
                         {2, 1, 0},
                         Coordinate::cosTheta,
                         [](double x) { return (1 + x * x * x) / 2; }},
        // Density (3x^2 - 1)^2.
        DistributionCase{
            "cos_theta_3d_z2",
            {3, 2, 0},
            Coordinate::cosTheta,
            [](double x) { return (9 * std::pow(x, 5) / 5 - 2 * x * x * x + x + 0.8) / 1.6; }},
        // Density (1 - x^2)^2 for |m| = 2.
        DistributionCase{"cos_theta_3d_xy",
                         {3, 2, -2},
                         Coordinate::cosTheta,
                         [](double x) {
                           // The integral of 1 - 2x^2 + x^4 is x - 2x^3/3 + x^5/5, which is -8/15
                           // at x = -1. Adding 8/15 makes it start at 0, and dividing by the total
                           // 16/15 makes it end at 1.
                           return (x - 2 * x * x * x / 3 + std::pow(x, 5) / 5 + 8.0 / 15) /
                                  (16.0 / 15);
                         }},
        DistributionCase{
            "phi_2s", {2, 0, 0}, Coordinate::phi, [](double phi) { return phi / (2 * pi); }},
        DistributionCase{"phi_2p_x",
                         {2, 1, 1},
                         Coordinate::phi,
                         [](double phi) { return (phi + std::sin(2 * phi) / 2) / (2 * pi); }},
        DistributionCase{"phi_3d_xy",
                         {3, 2, -2},
                         Coordinate::phi,
                         [](double phi) { return (phi - std::sin(4 * phi) / 4) / (2 * pi); }},
        DistributionCase{"phi_4f_x_x2_3y2",
                         {4, 3, 3},
                         Coordinate::phi,
                         [](double phi) { return (phi + std::sin(6 * phi) / 6) / (2 * pi); }}),
    [](const ::testing::TestParamInfo<DistributionCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must be
      // unique.
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace orbital
