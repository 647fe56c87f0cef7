// Samples of superpositions against values worked out here from the textbook closed forms
// of the orbitals, by quadrature, independently of the sampler and of the library's wave
// functions: <r>, <r^2>, the dipole <x>, <y>, <z>, <x^2>, <y^2>, <z^2>, the distribution
// of r (Kolmogorov-Smirnov) and the sign at every point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sample_statistics.h"
#include "state_expression.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::EstimateMean;
using testing::KolmogorovSmirnovCritical;
using testing::KolmogorovSmirnovDistance;
using testing::MeanEstimate;
using testing::Radius;

constexpr double pi = 3.141592653589793;
constexpr std::size_t sampleCount = 100000;
constexpr double allowedStandardErrors = 4.0;

// psi = R(r) A(direction) up to positive factors, with R > 0 near the nucleus and A the
// Cartesian form of the real harmonic (no Condon-Shortley phase).
struct TextbookOrbital {
  std::string name;
  int n;
  std::function<double(double)> radialShape;  // times e^(-r/n)
  std::function<double(double, double, double)> angularShape;  // at a unit vector
};

const std::vector<TextbookOrbital>& TextbookOrbitals() {
  static const std::vector<TextbookOrbital> orbitals = {
      {"1s", 1, [](double) { return 1.0; }, [](double, double, double) { return 1.0; }},
      {"2s", 2, [](double r) { return 2 - r; }, [](double, double, double) { return 1.0; }},
      {"2p_x", 2, [](double r) { return r; }, [](double x, double, double) { return x; }},
      {"2p_y", 2, [](double r) { return r; }, [](double, double y, double) { return y; }},
      {"2p_z", 2, [](double r) { return r; }, [](double, double, double z) { return z; }},
      {"3s", 3, [](double r) { return 27 - 18 * r + 2 * r * r; },
       [](double, double, double) { return 1.0; }},
      {"3p_z", 3, [](double r) { return r * (6 - r); }, [](double, double, double z) { return z; }},
      {"3d_z2", 3, [](double r) { return r * r; },
       [](double, double, double z) { return 3 * z * z - 1; }},
      {"3d_xy", 3, [](double r) { return r * r; }, [](double x, double y, double) { return x * y; }},
      {"(4,3,1)", 4, [](double r) { return r * r * r; },
       [](double x, double, double z) { return x * (5 * z * z - 1); }}};
  return orbitals;
}

const TextbookOrbital& Textbook(const std::string& name) {
  for (const TextbookOrbital& orbital : TextbookOrbitals())
    if (orbital.name == name) return orbital;
  ADD_FAILURE() << "no closed form for " << name;
  return TextbookOrbitals().front();
}

// Composite Simpson's rule over [low, high] with `intervals` (even) steps.
double Simpson(const std::function<double(double)>& f, double low, double high, int intervals) {
  const double h = (high - low) / intervals;
  double sum = f(low) + f(high);
  for (int i = 1; i < intervals; ++i) sum += (i % 2 ? 4 : 2) * f(low + i * h);
  return sum * h / 3;
}

// Over the unit sphere: Simpson in theta, the trapezoid rule (exact for these
// trigonometric polynomials) in phi.
double OverSphere(const std::function<double(double, double, double)>& f) {
  constexpr int phiSteps = 64;
  return Simpson(
      [&](double theta) {
        double sum = 0;
        for (int k = 0; k < phiSteps; ++k) {
          const double phi = 2 * pi * k / phiSteps;
          sum += f(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                   std::cos(theta));
        }
        return sum * 2 * pi / phiSteps * std::sin(theta);
      },
      0, pi, 400);
}

constexpr double radialEnd = 200;
constexpr int radialIntervals = 20000;

// One term with its closed form normalised here.
struct NormalisedTerm {
  double coefficient;
  int n;
  std::function<double(double)> radial;
  std::function<double(double, double, double)> angular;
};

struct WrittenTerm {
  double coefficient;  // as written, not normalised
  std::string orbital;
};

std::vector<NormalisedTerm> Normalise(const std::vector<WrittenTerm>& written) {
  double squares = 0;
  for (const WrittenTerm& term : written) squares += term.coefficient * term.coefficient;
  std::vector<NormalisedTerm> terms;
  for (const WrittenTerm& term : written) {
    const TextbookOrbital& t = Textbook(term.orbital);
    const int n = t.n;
    const auto shape = t.radialShape;
    const auto unscaled = [=](double r) { return shape(r) * std::exp(-r / n); };
    const double radialNorm = std::sqrt(Simpson(
        [&](double r) { return unscaled(r) * unscaled(r) * r * r; }, 0, radialEnd, radialIntervals));
    const auto angularShape = t.angularShape;
    const double angularNorm = std::sqrt(OverSphere([&](double x, double y, double z) {
      return angularShape(x, y, z) * angularShape(x, y, z);
    }));
    terms.push_back({term.coefficient / std::sqrt(squares), n,
                     [=](double r) { return unscaled(r) / radialNorm; },
                     [=](double x, double y, double z) { return angularShape(x, y, z) / angularNorm; }});
  }
  return terms;
}

// <r^power g(direction)> = sum over i, j of c_i c_j (radial integral) (angular integral).
double Expectation(const std::vector<NormalisedTerm>& terms, int power,
                   const std::function<double(double, double, double)>& g) {
  double sum = 0;
  for (const NormalisedTerm& a : terms) {
    for (const NormalisedTerm& b : terms) {
      const double radial = Simpson(
          [&](double r) { return a.radial(r) * b.radial(r) * std::pow(r, 2 + power); }, 0,
          radialEnd, radialIntervals);
      const double angular = OverSphere(
          [&](double x, double y, double z) { return a.angular(x, y, z) * b.angular(x, y, z) * g(x, y, z); });
      sum += a.coefficient * b.coefficient * radial * angular;
    }
  }
  return sum;
}

// The distribution function of r, from the density r^2 sum c_i c_j R_i R_j <A_i|A_j>,
// tabulated by the trapezoid rule on a fine grid.
class RadialDistribution {
 public:
  explicit RadialDistribution(const std::vector<NormalisedTerm>& terms) : cumulative(steps + 1, 0.0) {
    std::vector<std::vector<double>> overlap(terms.size(), std::vector<double>(terms.size()));
    for (std::size_t i = 0; i < terms.size(); ++i)
      for (std::size_t j = 0; j < terms.size(); ++j)
        overlap[i][j] = OverSphere([&](double x, double y, double z) {
          return terms[i].angular(x, y, z) * terms[j].angular(x, y, z);
        });
    std::vector<double> radial(terms.size());
    const auto density = [&](double r) {
      for (std::size_t i = 0; i < terms.size(); ++i) radial[i] = terms[i].coefficient * terms[i].radial(r);
      double sum = 0;
      for (std::size_t i = 0; i < terms.size(); ++i)
        for (std::size_t j = 0; j < terms.size(); ++j) sum += overlap[i][j] * radial[i] * radial[j];
      return sum * r * r;
    };
    double previous = density(0);
    for (int k = 1; k <= steps; ++k) {
      const double next = density(k * step);
      cumulative[k] = cumulative[k - 1] + (previous + next) * step / 2;
      previous = next;
    }
  }

  double operator()(double r) const {
    const double position = r / step;
    const int k = static_cast<int>(position);
    if (k >= steps) return 1.0;
    return cumulative[k] + (position - k) * (cumulative[k + 1] - cumulative[k]);
  }

 private:
  static constexpr int steps = 100000;
  static constexpr double step = radialEnd / steps;
  std::vector<double> cumulative;
};

int SignOfSum(const std::vector<NormalisedTerm>& terms, const OrbitalPoint& point) {
  const double r = Radius(point);
  double sum = 0;
  for (const NormalisedTerm& term : terms)
    sum += term.coefficient * term.radial(r) * term.angular(point.x / r, point.y / r, point.z / r);
  return (sum > 0) - (sum < 0);
}

struct SuperpositionCase {
  std::string label;
  std::string expression;             // as the tool takes it
  std::vector<WrittenTerm> expansion;  // the same, written out here
};

void PrintTo(const SuperpositionCase& c, std::ostream* out) { *out << c.expression; }

class SuperpositionSamples : public ::testing::TestWithParam<SuperpositionCase> {};

TEST_P(SuperpositionSamples, MatchTheClosedFormsMomentsRadialDistributionAndSigns) {
  const SuperpositionCase& c = GetParam();
  const ParsedStateExpression parsed = ParseStateExpression(c.expression);
  ASSERT_EQ(parsed.error, "");
  const std::vector<OrbitalPoint> points =
      DrawPoints(parsed.terms, sampleCount, 1234);
  const std::vector<NormalisedTerm> terms = Normalise(c.expansion);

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
                 {"<z^2>", 2, [](double, double, double z) { return z * z; }}};
  for (const auto& moment : moments) {
    std::vector<double> values;
    for (const OrbitalPoint& point : points) {
      const double r = Radius(point);
      values.push_back(std::pow(r, moment.power) * moment.angular(point.x / r, point.y / r, point.z / r));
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
  for (const OrbitalPoint& point : points) mismatches += point.sign != SignOfSum(terms, point);
  EXPECT_EQ(mismatches, 0) << "points whose sign is not that of the sum";
}

INSTANTIATE_TEST_SUITE_P(
    Sums, SuperpositionSamples,
    ::testing::Values(
        SuperpositionCase{"s_plus_p", "2s + 2p_z", {{1, "2s"}, {1, "2p_z"}}},
        SuperpositionCase{"s_minus_p", "2s - 2p_z", {{1, "2s"}, {-1, "2p_z"}}},
        // Two n in one angular part (a radial cross term), and a dipole along x.
        SuperpositionCase{"three_shells", "1s + 2p_x - 0.5*3s", {{1, "1s"}, {1, "2p_x"}, {-0.5, "3s"}}},
        SuperpositionCase{"d_and_f",
                          "3d_z2 + 0.5*3d_xy - (4,3,1)",
                          {{1, "3d_z2"}, {0.5, "3d_xy"}, {-1, "(4,3,1)"}}},
        // p terms of two shells: one p orbital whose axis turns with r.
        SuperpositionCase{"p_of_two_shells",
                          "2p_x - 2p_y + 0.7*3p_z",
                          {{1, "2p_x"}, {-1, "2p_y"}, {0.7, "3p_z"}}},
        SuperpositionCase{"sp", "sp", {{1, "2s"}, {1, "2p_z"}}},
        SuperpositionCase{"sp2", "sp2", {{1, "2s"}, {std::sqrt(2.0), "2p_x"}}},
        SuperpositionCase{"sp3", "sp3", {{1, "2s"}, {1, "2p_x"}, {1, "2p_y"}, {1, "2p_z"}}}),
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
}

struct Vector {
  double x, y, z;
};

// Each hybrid's large lobe points where --help says: its mean position lies along that
// direction (the dipole), and most of its points lie on that side.
TEST(NamedHybrids, PointTheirLobeWhereTheHelpSaysAndSp3HasMeanRadiusFiveAndAQuarter) {
  const double third = 1 / std::sqrt(3.0);
  const struct {
    const char* name;
    Vector lobe;
    double dipole;  // |<r vector>|, Bohr radii: 2 c_s c_p |<2s|z|2p_z>| = 6 c_s c_p
  } hybrids[] = {{"sp", {0, 0, -1}, 3.0},
                 {"sp2", {-1, 0, 0}, 6 * std::sqrt(2.0) / 3},
                 {"sp3", {-third, -third, -third}, 6 * 0.5 * std::sqrt(0.75)}};
  for (const auto& hybrid : hybrids) {
    const std::vector<OrbitalPoint> points =
        DrawPoints(ParseStateExpression(hybrid.name).terms, sampleCount, 404);
    std::vector<double> x, y, z, along, radii;
    for (const OrbitalPoint& p : points) {
      x.push_back(p.x);
      y.push_back(p.y);
      z.push_back(p.z);
      along.push_back(p.x * hybrid.lobe.x + p.y * hybrid.lobe.y + p.z * hybrid.lobe.z > 0);
      radii.push_back(Radius(p));
    }
    const Vector expected{hybrid.dipole * hybrid.lobe.x, hybrid.dipole * hybrid.lobe.y,
                          hybrid.dipole * hybrid.lobe.z};
    const MeanEstimate mx = EstimateMean(x), my = EstimateMean(y), mz = EstimateMean(z);
    EXPECT_NEAR(mx.mean, expected.x, allowedStandardErrors * mx.standardError) << hybrid.name;
    EXPECT_NEAR(my.mean, expected.y, allowedStandardErrors * my.standardError) << hybrid.name;
    EXPECT_NEAR(mz.mean, expected.z, allowedStandardErrors * mz.standardError) << hybrid.name;
    EXPECT_GT(EstimateMean(along).mean, 0.6) << hybrid.name;
    if (std::string(hybrid.name) == "sp3") {
      const MeanEstimate r = EstimateMean(radii);
      EXPECT_NEAR(r.mean, 0.25 * 6 + 0.75 * 5, allowedStandardErrors * r.standardError);
    }
  }
}

}  // namespace
}  // namespace orbital
