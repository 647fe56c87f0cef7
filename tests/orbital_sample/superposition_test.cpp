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

// Expected values are built from closed-form orbitals: shapes are normalised by quadrature,
// tabulated on fixed radial and angular nodes, and combined pairwise into moments and a radial
// distribution. The text form of the same sum goes through the parser and the sampler, and the
// resulting points are compared with those values. The node lists are created once and shared, and
// tables match them index by index. Separate tests check the quadrature against known numbers and
// the direction of the named hybrids.
constexpr double pi = 3.141592653589793;
constexpr std::size_t sampleCount = 100000;
constexpr double allowedStandardErrors = 4.0;

// psi = R(r) A(direction) up to positive factors, with R > 0 near the nucleus and A the
// Cartesian form of the real harmonic (no Condon-Shortley phase).
struct TextbookOrbital {
  std::string name;
  int n;
  // The constant factor is free, since Normalise divides it out, but the sign is not: it decides
  // the cross terms and the expected sign of psi.
  std::function<double(double)> radialShape;                   // times e^(-r/n)
  std::function<double(double, double, double)> angularShape;  // at a unit vector
};

// Built on first use and kept for the whole run, so references returned by Textbook stay valid. A
// new entry needs a shape that is positive near the nucleus, as 2 - r is for 2s.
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
      {"3d_xy", 3, [](double r) { return r * r; },
       [](double x, double y, double) { return x * y; }},
      {"(4,3,1)", 4, [](double r) { return r * r * r; },
       [](double x, double, double z) { return x * (5 * z * z - 1); }}};
  return orbitals;
}

const TextbookOrbital& Textbook(const std::string& name) {
  for (const TextbookOrbital& orbital : TextbookOrbitals())
    if (orbital.name == name) return orbital;
  // An unknown name marks the test as failed, and the first orbital is returned so that the caller
  // still gets a valid reference.
  ADD_FAILURE() << "no closed form for " << name;
  return TextbookOrbitals().front();
}

// The quadrature: Simpson's rule in r over [0, radialEnd] and in theta, the trapezoid rule
// (exact for these trigonometric polynomials) in phi.
constexpr double radialEnd = 200;
// Simpson's rule needs an even number of intervals, here and for theta. The radial step is 200 /
// 20000 = 0.01.
constexpr int radialIntervals = 20000;
constexpr int thetaIntervals = 400;
// Equal steps around the circle are exact for angular frequencies below 64; two l = 3 factors and
// a squared coordinate reach at most 3 + 3 + 2 = 8.
constexpr int phiSteps = 64;

// Four intervals give the factors 1, 4, 2, 4, 1; callers multiply by a third of the step.
double SimpsonFactor(int i, int intervals) {
  return i == 0 || i == intervals ? 1.0 : i % 2 ? 4.0 : 2.0;
}

struct RadialNode {
  double r, weight;
};

struct SphereNode {
  double x, y, z, weight;
};

// Both ends are included, which makes 20001 nodes. The weights leave out the volume factor r^2, so
// an integrand has to bring it along.
const std::vector<RadialNode>& RadialNodes() {
  static const std::vector<RadialNode> nodes = [] {
    const double h = radialEnd / radialIntervals;
    std::vector<RadialNode> list;
    for (int i = 0; i <= radialIntervals; ++i)
      list.push_back({i * h, SimpsonFactor(i, radialIntervals) * h / 3});
    return list;
  }();
  return nodes;
}

// The weights already contain sin(theta) and the phi step, so summing them alone gives about 4 pi,
// the area of the unit sphere.
const std::vector<SphereNode>& SphereNodes() {
  static const std::vector<SphereNode> nodes = [] {
    const double h = pi / thetaIntervals;
    std::vector<SphereNode> list;
    for (int i = 0; i <= thetaIntervals; ++i) {
      const double theta = i * h;
      const double weight =
          SimpsonFactor(i, thetaIntervals) * h / 3 * std::sin(theta) * 2 * pi / phiSteps;
      // Stops one step short of 2 pi, which is the same direction as 0 and would be counted twice.
      for (int k = 0; k < phiSteps; ++k) {
        const double phi = 2 * pi * k / phiSteps;
        list.push_back({std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                        std::cos(theta), weight});
      }
    }
    return list;
  }();
  return nodes;
}

using RadialFunctionOf = std::function<double(double)>;
using AngularFunctionOf = std::function<double(double, double, double)>;

// The sum over the nodes of weight * f(node).
double OverRadii(const RadialFunctionOf& f) {
  double sum = 0;
  for (const RadialNode& node : RadialNodes()) sum += node.weight * f(node.r);
  return sum;
}

// The sin(theta) factor is part of the node weight, so f must not include it again.
double OverSphere(const AngularFunctionOf& f) {
  double sum = 0;
  for (const SphereNode& node : SphereNodes()) sum += node.weight * f(node.x, node.y, node.z);
  return sum;
}

// One term with its closed form normalised here, and tabulated on the nodes.
struct NormalisedTerm {
  double coefficient;
  // The functions serve arbitrary sample points, the tables below the repeated sums over nodes.
  RadialFunctionOf radial;
  AngularFunctionOf angular;
  std::vector<double> radialValues;   // at RadialNodes()
  std::vector<double> angularValues;  // at SphereNodes()
};

struct WrittenTerm {
  double coefficient;  // as written, not normalised
  std::string orbital;
};

// Coefficients are divided by the root of their summed squares: 1 and sqrt(2) become sqrt(1/3) and
// sqrt(2/3). That gives a state of norm one only if the orbitals differ, because repeated ones are
// not merged here.
std::vector<NormalisedTerm> Normalise(const std::vector<WrittenTerm>& written) {
  double squares = 0;
  for (const WrittenTerm& term : written) squares += term.coefficient * term.coefficient;
  std::vector<NormalisedTerm> terms;
  for (const WrittenTerm& term : written) {
    const TextbookOrbital& t = Textbook(term.orbital);
    const int n = t.n;
    const auto shape = t.radialShape;
    // Captures by value, because a copy of this function is stored in the returned term and
    // outlives the loop.
    const auto unscaled = [=](double r) { return shape(r) * std::exp(-r / n); };
    // The integrand holds r * r for the volume element, so the squared radial function integrates
    // to one with that factor.
    const double radialNorm =
        std::sqrt(OverRadii([&](double r) { return unscaled(r) * unscaled(r) * r * r; }));
    const auto angularShape = t.angularShape;
    const double angularNorm = std::sqrt(OverSphere([&](double x, double y, double z) {
      return angularShape(x, y, z) * angularShape(x, y, z);
    }));
    NormalisedTerm normalised{
        term.coefficient / std::sqrt(squares),
        [=](double r) { return unscaled(r) / radialNorm; },
        [=](double x, double y, double z) { return angularShape(x, y, z) / angularNorm; },
        {},
        {}};
    // Filled in node order, so that entry k belongs to the weight of node k in the sums that
    // follow.
    for (const RadialNode& node : RadialNodes())
      normalised.radialValues.push_back(normalised.radial(node.r));
    for (const SphereNode& node : SphereNodes())
      normalised.angularValues.push_back(normalised.angular(node.x, node.y, node.z));
    terms.push_back(std::move(normalised));
  }
  return terms;
}

// <r^power g(direction)> = sum over i, j of c_i c_j (radial integral) (angular integral).
double Expectation(const std::vector<NormalisedTerm>& terms, int power,
                   const AngularFunctionOf& g) {
  // Weights with the moment already folded in: r^(2 + power) is the volume factor times the power
  // of r, and g joins the angular weight. The pair loops then need just products of tables.
  std::vector<double> radialWeights, angularWeights;
  for (const RadialNode& node : RadialNodes())
    radialWeights.push_back(node.weight * std::pow(node.r, 2 + power));
  for (const SphereNode& node : SphereNodes())
    angularWeights.push_back(node.weight * g(node.x, node.y, node.z));
  double sum = 0;
  for (const NormalisedTerm& a : terms) {
    // Both orders of a pair are visited, so a cross term counts twice. For 2s + 2p_z the mean of z
    // has no diagonal part, and the cross terms give 2 * 0.5 * (-3) = -3.
    for (const NormalisedTerm& b : terms) {
      double radial = 0, angular = 0;
      for (std::size_t k = 0; k < radialWeights.size(); ++k)
        radial += radialWeights[k] * a.radialValues[k] * b.radialValues[k];
      for (std::size_t k = 0; k < angularWeights.size(); ++k)
        angular += angularWeights[k] * a.angularValues[k] * b.angularValues[k];
      // Each pair factorises into a radial and an angular integral, which avoids a sum over the
      // full three-dimensional grid.
      sum += a.coefficient * b.coefficient * radial * angular;
    }
  }
  return sum;
}

// The distribution function of r, from the density r^2 sum c_i c_j R_i R_j <A_i|A_j>,
// by the trapezoid rule between the radial nodes.
class RadialDistribution {
 public:
  // First fills the density at the radial nodes, then adds it up into a table whose entry k is the
  // probability of a radius up to node k.
  explicit RadialDistribution(const std::vector<NormalisedTerm>& terms) {
    std::vector<double> density(RadialNodes().size(), 0.0);
    for (const NormalisedTerm& a : terms) {
      for (const NormalisedTerm& b : terms) {
        // Integrating over directions leaves about 1 for equal angular parts and about 0 for
        // different ones. Hence 1s and 3s interfere in the radial density while 2s and 2p_z do
        // not.
        double overlap = 0;
        for (std::size_t k = 0; k < SphereNodes().size(); ++k)
          overlap += SphereNodes()[k].weight * a.angularValues[k] * b.angularValues[k];
        for (std::size_t k = 0; k < density.size(); ++k) {
          const double r = RadialNodes()[k].r;
          density[k] += a.coefficient * b.coefficient * overlap * a.radialValues[k] *
                        b.radialValues[k] * r * r;
        }
      }
    }
    // The probability at r = 0, which also shifts the table so that its indices match the nodes.
    cumulative.push_back(0.0);
    for (std::size_t k = 1; k < density.size(); ++k)
      cumulative.push_back(cumulative.back() + (density[k - 1] + density[k]) * step / 2);
  }

  // Interpolates linearly for r of zero or more: with step 0.01, r = 0.015 is position 1.5,
  // halfway between entries 1 and 2.
  double operator()(double r) const {
    const double position = r / step;
    const std::size_t k = static_cast<std::size_t>(position);
    // At or beyond the last node the result is 1, which also keeps the read of entry k + 1 inside
    // the table.
    if (k + 1 >= cumulative.size()) return 1.0;
    return cumulative[k] + (position - k) * (cumulative[k + 1] - cumulative[k]);
  }

 private:
  // Must equal the spacing used in RadialNodes, because positions in the table are computed from
  // it.
  static constexpr double step = radialEnd / radialIntervals;
  std::vector<double> cumulative;
};

// Evaluates the terms at the point itself, not from the tables. The point must lie off the origin,
// since its direction is found by dividing by r.
int SignOfSum(const std::vector<NormalisedTerm>& terms, const OrbitalPoint& point) {
  const double r = Radius(point);
  double sum = 0;
  for (const NormalisedTerm& term : terms)
    sum += term.coefficient * term.radial(r) * term.angular(point.x / r, point.y / r, point.z / r);
  return (sum > 0) - (sum < 0);
}

struct SuperpositionCase {
  // Becomes the test's name, so it may hold letters, digits and underscores but no blanks or
  // operators.
  std::string label;
  std::string expression;              // as the tool takes it
  // Must describe the same state as the expression up to a positive common factor; Normalise
  // removes that factor.
  std::vector<WrittenTerm> expansion;  // the same, written out here
};

void PrintTo(const SuperpositionCase& c, std::ostream* out) { *out << c.expression; }

class SuperpositionSamples : public ::testing::TestWithParam<SuperpositionCase> {};

// The same points face three kinds of check: moments within statistical error, the whole
// distribution of r, and the sign point by point.
TEST_P(SuperpositionSamples, MatchTheClosedFormsMomentsRadialDistributionAndSigns) {
  const SuperpositionCase& c = GetParam();
  const ParsedStateExpression parsed = ParseStateExpression(c.expression);
  ASSERT_EQ(parsed.error, "");
  const std::vector<OrbitalPoint> points = DrawPoints(parsed.terms, sampleCount, 1234);
  const std::vector<NormalisedTerm> terms = Normalise(c.expansion);

  const auto one = [](double, double, double) { return 1.0; };
  // The angular function sees a unit vector, so the power has to restore the length: the mean of
  // x^2 uses power 2 with (x / r)^2.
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
      values.push_back(std::pow(r, moment.power) *
                       moment.angular(point.x / r, point.y / r, point.z / r));
    }
    const MeanEstimate estimate = EstimateMean(values);
    const double expected = Expectation(terms, moment.power, moment.angular);
    // The sampled mean's own error sets the tolerance, so wide distributions such as r^2 get more
    // room than r.
    EXPECT_NEAR(estimate.mean, expected, allowedStandardErrors * estimate.standardError)
        << moment.name << ": expected " << expected << ", sampled " << estimate.mean << " ("
        << (estimate.mean - expected) / estimate.standardError << " standard errors)";
  }

  std::vector<double> radii;
  for (const OrbitalPoint& point : points) radii.push_back(Radius(point));
  // Compares the full shape of the radial distribution, which could differ even where its first
  // two moments agree. With 100000 points the largest gap must stay below about 0.0062.
  EXPECT_LT(KolmogorovSmirnovDistance(radii, RadialDistribution(terms)),
            KolmogorovSmirnovCritical(sampleCount));

  // Signs have no statistical spread, so not one mismatch is allowed.
  int mismatches = 0;
  for (const OrbitalPoint& point : points) mismatches += point.sign != SignOfSum(terms, point);
  EXPECT_EQ(mismatches, 0) << "points whose sign is not that of the sum";
}

// Expression and expansion have to be changed together. The hybrid rows spell out what the names
// stand for: sp2 is 2s plus sqrt(2) times 2p_x, which normalises to sqrt(1/3) and sqrt(2/3).
INSTANTIATE_TEST_SUITE_P(
    Sums, SuperpositionSamples,
    ::testing::Values(
        SuperpositionCase{"s_plus_p", "2s + 2p_z", {{1, "2s"}, {1, "2p_z"}}},
        SuperpositionCase{"s_minus_p", "2s - 2p_z", {{1, "2s"}, {-1, "2p_z"}}},
        // Two n in one angular part (a radial cross term), and a dipole along x.
        SuperpositionCase{
            "three_shells", "1s + 2p_x - 0.5*3s", {{1, "1s"}, {1, "2p_x"}, {-0.5, "3s"}}},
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
  // The 2s function is negative beyond r = 2, where most of its charge lies, so adding a positive
  // 2p_z moves the mean towards negative z. Flipping the p term flips the result.
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {1, "2p_z"}}), 1, z), -3.0, 1e-9);
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {-1, "2p_z"}}), 1, z), 3.0, 1e-9);
  // From (3 n^2 - l (l + 1)) / 2 with n = 3 and l = 2: (27 - 6) / 2 = 10.5.
  EXPECT_NEAR(Expectation(Normalise({{1, "3d_xy"}}), 1, one), 10.5, 1e-9);
  // The mean radius does not mix s with p, so it is the weighted sum 0.25 * 6 + 0.75 * 5 = 5.25.
  EXPECT_NEAR(Expectation(Normalise({{1, "2s"}, {1, "2p_x"}, {1, "2p_y"}, {1, "2p_z"}}), 1, one),
              5.25, 1e-9);
}

struct Vector {
  double x, y, z;
};

// Each hybrid's large lobe points where --help says: its mean position lies along that
// direction (the dipole), and most of its points lie on that side.
TEST(NamedHybrids, PointTheirLobeWhereTheHelpSaysAndSp3HasMeanRadiusFiveAndAQuarter) {
  // The component of a unit vector along the cube diagonal, so that the lobe has length 1 and the
  // dipole keeps its size.
  const double third = 1 / std::sqrt(3.0);
  // The lobes point against the positive p terms because of the outer sign of 2s. Sizes follow
  // from the coefficients: sp has 6 * 0.5 = 3, sp2 has 6 * sqrt(1/3) * sqrt(2/3), about 2.83, and
  // sp3 about 2.60.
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
      // The comparison is stored as 1 or 0, so the mean of this list is the share of points on the
      // lobe's side of the plane through the nucleus.
      along.push_back(p.x * hybrid.lobe.x + p.y * hybrid.lobe.y + p.z * hybrid.lobe.z > 0);
      radii.push_back(Radius(p));
    }
    const Vector expected{hybrid.dipole * hybrid.lobe.x, hybrid.dipole * hybrid.lobe.y,
                          hybrid.dipole * hybrid.lobe.z};
    const MeanEstimate mx = EstimateMean(x), my = EstimateMean(y), mz = EstimateMean(z);
    // The components are tested one by one, so those that should vanish are checked as well: sp
    // must show no mean shift along x or y.
    EXPECT_NEAR(mx.mean, expected.x, allowedStandardErrors * mx.standardError) << hybrid.name;
    EXPECT_NEAR(my.mean, expected.y, allowedStandardErrors * my.standardError) << hybrid.name;
    EXPECT_NEAR(mz.mean, expected.z, allowedStandardErrors * mz.standardError) << hybrid.name;
    EXPECT_GT(EstimateMean(along).mean, 0.75) << hybrid.name;
    // Converted to a string so that the text is compared and not the pointers.
    if (std::string(hybrid.name) == "sp3") {
      const MeanEstimate r = EstimateMean(radii);
      EXPECT_NEAR(r.mean, 0.25 * 6 + 0.75 * 5, allowedStandardErrors * r.standardError);
    }
  }
}

}  // namespace
}  // namespace orbital
