// Samples of superpositions, real and complex, at times, against values worked out here
// from the textbook closed forms of the orbitals, by quadrature, independently of the
// sampler and of the library's wave functions: <r>, <r^2>, the dipole <x>, <y>, <z>, <x^2>,
// <y^2>, <z^2>, <xy>, the distribution of r (Kolmogorov-Smirnov) and the sign of Re psi at
// every point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "closed_forms.h"
#include "sample_statistics.h"
#include "state_expression.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::Expectation;
using testing::NormalisedTerm;
using testing::Normalise;
using testing::OverRadii;
using testing::RadialDistribution;
using testing::SignOfRealPart;
using testing::WrittenTerm;
using testing::EstimateMean;
using testing::KolmogorovSmirnovCritical;
using testing::KolmogorovSmirnovDistance;
using testing::MeanEstimate;
using testing::Radius;

constexpr std::size_t sampleCount = 100000;
constexpr double allowedStandardErrors = 4.0;

struct SuperpositionCase {
  std::string label;
  std::string expression;              // as the tool takes it
  double time;                         // atomic units
  std::vector<WrittenTerm> expansion;  // the same, written out here
  RandomStreams streams = RandomStreams::OneForAll;
};

void PrintTo(const SuperpositionCase& c, std::ostream* out) {
  *out << c.expression << " at t = " << c.time;
}

class SuperpositionSamples : public ::testing::TestWithParam<SuperpositionCase> {};

TEST_P(SuperpositionSamples, MatchTheClosedFormsMomentsRadialDistributionAndSigns) {
  const SuperpositionCase& c = GetParam();
  const ParsedStateExpression parsed = ParseStateExpression(c.expression);
  ASSERT_EQ(parsed.error, "");
  const std::vector<OrbitalPoint> points =
      DrawPoints(parsed.terms, c.time, sampleCount, 1234, c.streams);
  const std::vector<NormalisedTerm> terms = Normalise(c.expansion, c.time);

  const auto one = [](double, double, double) { return 1.0; };
  const struct {
    const char* name;
    int power;
    std::function<double(double, double, double)> angular;
  } moments[] = {{"<r>", 1, one},
                 {"<r^2>", 2, one},
                 {"<x>", 1, [](double x, double, double) { return x; }},
                 {"<y>", 1, [](double, double y, double) { return y; }},
                 {"<z>", 1, [](double, double, double z) { return z; }},
                 {"<x^2>", 2, [](double x, double, double) { return x * x; }},
                 {"<y^2>", 2, [](double, double y, double) { return y * y; }},
                 {"<z^2>", 2, [](double, double, double z) { return z * z; }},
                 {"<xy>", 2, [](double x, double y, double) { return x * y; }}};
  for (const auto& moment : moments) {
    std::vector<double> values;
    for (const OrbitalPoint& point : points) {
      const double r = Radius(point);
      values.push_back(std::pow(r, moment.power) *
                       moment.angular(point.x / r, point.y / r, point.z / r));
    }
    const MeanEstimate estimate = EstimateMean(values);
    const double expected = Expectation(terms, moment.power, moment.angular);
    EXPECT_NEAR(estimate.mean, expected, allowedStandardErrors * estimate.standardError)
        << moment.name << ": expected " << expected << ", sampled " << estimate.mean << " ("
        << (estimate.mean - expected) / estimate.standardError << " standard errors)";
  }

  std::vector<double> radii;
  for (const OrbitalPoint& point : points) radii.push_back(Radius(point));
  EXPECT_LT(KolmogorovSmirnovDistance(radii, RadialDistribution(terms)),
            KolmogorovSmirnovCritical(sampleCount));

  int mismatches = 0;
  for (const OrbitalPoint& point : points) mismatches += point.sign != SignOfRealPart(terms, point);
  EXPECT_EQ(mismatches, 0) << "points whose sign is not that of Re psi";
}

const std::complex<double> i(0, 1);

INSTANTIATE_TEST_SUITE_P(
    Sums, SuperpositionSamples,
    ::testing::Values(
        SuperpositionCase{"s_plus_p", "2s + 2p_z", 0, {{1, "2s"}, {1, "2p_z"}}},
        SuperpositionCase{"s_minus_p", "2s - 2p_z", 0, {{1, "2s"}, {-1, "2p_z"}}},
        // Two n in one angular part (a radial cross term), and a dipole along x.
        SuperpositionCase{
            "three_shells", "1s + 2p_x - 0.5*3s", 0, {{1, "1s"}, {1, "2p_x"}, {-0.5, "3s"}}},
        // Several n in one angular part with sum |c| > 1, where the radial rejection's
        // bound matters; a lone non-p part whose amplitude is negative.
        SuperpositionCase{"two_s_shells", "2s - 3s", 0, {{1, "2s"}, {-1, "3s"}}},
        SuperpositionCase{"two_p_shells", "2p_z + 3p_z", 0, {{1, "2p_z"}, {1, "3p_z"}}},
        SuperpositionCase{"d_and_f",
                          "3d_z2 + 0.5*3d_xy - (4,3,1)",
                          0,
                          {{1, "3d_z2"}, {0.5, "3d_xy"}, {-1, "(4,3,1)"}}},
        // p terms of two shells: one p orbital whose axis turns with r.
        SuperpositionCase{"p_of_two_shells",
                          "2p_x - 2p_y + 0.7*3p_z",
                          0,
                          {{1, "2p_x"}, {-1, "2p_y"}, {0.7, "3p_z"}}},
        SuperpositionCase{"sp", "sp", 0, {{-1, "2s"}, {1, "2p_z"}}},
        SuperpositionCase{"sp2", "sp2", 0, {{-1, "2s"}, {std::sqrt(2.0), "2p_x"}}},
        SuperpositionCase{"sp3", "sp3", 0, {{-1, "2s"}, {1, "2p_x"}, {1, "2p_y"}, {1, "2p_z"}}},
        // Complex coefficients: real and imaginary parts of different shapes.
        SuperpositionCase{"complex_coefficients",
                          "(0.6+0.8i)*2s - i*2p_x + 0.5*3d_xy",
                          0,
                          {{0.6 + 0.8 * i, "2s"}, {-i, "2p_x"}, {0.5, "3d_xy"}}},
        // Eigenstates of L_z, (n,l,|m|) +- i (n,l,-|m|) over sqrt(2), at a time.
        SuperpositionCase{"eigenstates",
                          "[3,2,1] + 0.5*[2,1,-1]",
                          3.7,
                          {{1, "3d_xz"}, {i, "3d_yz"}, {0.5, "2p_x"}, {-0.5 * i, "2p_y"}}},
        // Shells that beat: the interference terms turn with the differences of the energies.
        SuperpositionCase{"beating_shells", "1s + 2p_z", 8, {{1, "1s"}, {1, "2p_z"}}},
        SuperpositionCase{"three_energies",
                          "2s + 3p_z - 0.7*3d_z2 + i*1s",
                          25,
                          {{1, "2s"}, {1, "3p_z"}, {-0.7, "3d_z2"}, {i, "1s"}}},
        // A phase far from 0: the phases are reduced exactly before the sine and cosine.
        SuperpositionCase{"late", "1s + 2p_z", 1e7, {{1, "1s"}, {1, "2p_z"}}},
        // Drawn as the frames of an animation are, each point from a stream of its own and
        // each part with its first term positive.
        SuperpositionCase{"frame_of_three_energies",
                          "-2s + 3p_z - 0.7*3d_z2 + i*1s",
                          25,
                          {{-1, "2s"}, {1, "3p_z"}, {-0.7, "3d_z2"}, {i, "1s"}},
                          RandomStreams::OnePerPoint},
        SuperpositionCase{"frame_of_a_real_state",
                          "-2s + 2p_x",
                          0,
                          {{-1, "2s"}, {1, "2p_x"}},
                          RandomStreams::OnePerPoint},
        // One part only: a lone state turns its sign, an imaginary one has only Q.
        SuperpositionCase{"lone_state", "3d_xy", 5, {{1, "3d_xy"}}},
        SuperpositionCase{"imaginary", "i*2p_z + 2i*3p_z", 2, {{i, "2p_z"}, {2.0 * i, "3p_z"}}}),
    [](const ::testing::TestParamInfo<SuperpositionCase>& info) { return info.param.label; });

// The quadrature above, checked on values known in closed form.
TEST(SuperpositionExpectations, GiveTheTextbookDipoleAndMeanRadius) {
  const auto z = [](double, double, double z) { return z; };
  const auto one = [](double, double, double) { return 1.0; };
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {1, "2p_z"}}), 1, z), -3.0, 1e-9);
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {-1, "2p_z"}}), 1, z), 3.0, 1e-9);
  EXPECT_NEAR(Expectation(Normalise({{1, "3d_xy"}}), 1, one), 10.5, 1e-9);
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {1, "2p_x"}, {1, "2p_y"}, {1, "2p_z"}}), 1, one),
              5.25, 1e-9);
  // <1s|z|2p_z> = 128 sqrt(2) / 243, and the beat halves it after a quarter of its period.
  EXPECT_NEAR(Expectation(Normalise({{1, "1s"}, {1, "2p_z"}}), 1, z), 128 * std::sqrt(2.0) / 243,
              1e-9);
  EXPECT_NEAR(Expectation(Normalise({{1, "1s"}, {1, "2p_z"}}, 8 * 3.141592653589793 / 9), 1, z),
              64 * std::sqrt(2.0) / 243, 1e-9);
}

struct Vector {
  double x, y, z;
};

// The share of a hybrid c_s (-2s) + c_p 2p along its axis where psi > 0. With mu the cosine
// to the axis psi = alpha(r) + beta(r) mu, and the integral of (alpha + beta mu)^2 over
// mu > -alpha/beta is closed.
double PositiveShare(double sShare, double pShare) {
  return OverRadii([&](double r) {
    const double r20 = (2 - r) * std::exp(-r / 2) / (2 * std::sqrt(2.0));
    const double r21 = r * std::exp(-r / 2) / (2 * std::sqrt(6.0));
    const double fourPi = 4 * 3.141592653589793;
    const double alpha = -sShare * r20 / std::sqrt(fourPi);
    const double beta = pShare * r21 * std::sqrt(3 / fourPi);
    if (beta == 0) return 0.0;  // r = 0, weighed by r^2 = 0
    const double mu0 = std::clamp(-alpha / beta, -1.0, 1.0);
    const double inside =
        (std::pow(alpha + beta, 3) - std::pow(alpha + beta * mu0, 3)) / (3 * beta);
    return r * r * fourPi / 2 * inside;
  });
}

// Each hybrid's large lobe points where --help says and is positive: its mean position lies
// along that direction (the dipole), most of its points lie on that side, and the share of
// points where psi > 0 is the closed form's.
TEST(NamedHybrids, PointTheirPositiveLobeWhereTheHelpSaysAndSp3HasMeanRadiusFiveAndAQuarter) {
  const double third = 1 / std::sqrt(3.0);
  const struct {
    const char* name;
    Vector lobe;
    double sShare, pShare;  // the coefficients of -2s and of the 2p along the lobe
  } hybrids[] = {{"sp", {0, 0, 1}, std::sqrt(0.5), std::sqrt(0.5)},
                 {"sp2", {1, 0, 0}, std::sqrt(1 / 3.0), std::sqrt(2 / 3.0)},
                 {"sp3", {third, third, third}, 0.5, std::sqrt(0.75)}};
  for (const auto& hybrid : hybrids) {
    const std::vector<OrbitalPoint> points =
        DrawPoints(ParseStateExpression(hybrid.name).terms, 0, sampleCount, 404);
    std::vector<double> x, y, z, along, positive, radii;
    for (const OrbitalPoint& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
      z.push_back(p.z);
      along.push_back(p.x * hybrid.lobe.x + p.y * hybrid.lobe.y + p.z * hybrid.lobe.z > 0);
      positive.push_back(p.sign > 0);
      radii.push_back(Radius(p));
    }
    // |<r vector>| = 2 c_s c_p |<2s|z|2p_z>| = 6 c_s c_p Bohr radii.
    const double dipole = 6 * hybrid.sShare * hybrid.pShare;
    const Vector expected{dipole * hybrid.lobe.x, dipole * hybrid.lobe.y, dipole * hybrid.lobe.z};
    const MeanEstimate mx = EstimateMean(x), my = EstimateMean(y), mz = EstimateMean(z);
    EXPECT_NEAR(mx.mean, expected.x, allowedStandardErrors * mx.standardError) << hybrid.name;
    EXPECT_NEAR(my.mean, expected.y, allowedStandardErrors * my.standardError) << hybrid.name;
    EXPECT_NEAR(mz.mean, expected.z, allowedStandardErrors * mz.standardError) << hybrid.name;
    EXPECT_GT(EstimateMean(along).mean, 0.75) << hybrid.name;
    const double share = PositiveShare(hybrid.sShare, hybrid.pShare);
    EXPECT_GT(share, 0.75) << hybrid.name;
    EXPECT_NEAR(EstimateMean(positive).mean, share,
                allowedStandardErrors * std::sqrt(share * (1 - share) / sampleCount))
        << hybrid.name << ": the share of points where psi > 0";
    if (std::string(hybrid.name) == "sp3") {
      const MeanEstimate r = EstimateMean(radii);
      EXPECT_NEAR(r.mean, 0.25 * 6 + 0.75 * 5, allowedStandardErrors * r.standardError);
    }
  }
}

}  // namespace
}  // namespace orbital
