// The quadrature: Simpson's rule in r over [0, 200] and in theta, the trapezoid rule (exact
// for these trigonometric polynomials) in phi.
#include "closed_forms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbital::testing {
namespace {

// Builds reference values for hydrogen superpositions from a table of textbook shapes. Normalise
// looks each written term up, scales its shapes to unit norm by quadrature, turns its coefficient
// by the phase at the given time and tabulates it on two shared node lists. Expectation and
// RadialDistribution then sum over pairs of those tables, while SignOfRealPart evaluates the
// stored functions at the point itself. The tables carry no coordinates, so they match the nodes
// by index alone, and the order of the node lists must stay fixed.
constexpr double pi = 3.141592653589793;

// psi = R(r) A(direction) up to positive factors, with R > 0 near the nucleus and A the
// Cartesian form of the real harmonic (no Condon-Shortley phase).
struct TextbookOrbital {
  std::string name;
  int n;
  RadialFunctionOf radialShape;  // times e^(-r/n)
  AngularFunctionOf angularShape;
};

// Polynomials with a node are written so that they start positive: 2 - r is 2 at the nucleus and
// 27 - 18r + 2r^2 is 27. Flipping one would flip the signs that SignOfRealPart reports. The list
// is static, so references to its entries stay valid after the call.
const std::vector<TextbookOrbital>& TextbookOrbitals() {
  const auto one = [](double, double, double) { return 1.0; };
  const auto x = [](double x, double, double) { return x; };
  const auto y = [](double, double y, double) { return y; };
  const auto z = [](double, double, double z) { return z; };
  static const std::vector<TextbookOrbital> orbitals = {
      {"1s", 1, [](double) { return 1.0; }, one},
      {"2s", 2, [](double r) { return 2 - r; }, one},
      {"2p_x", 2, [](double r) { return r; }, x},
      {"2p_y", 2, [](double r) { return r; }, y},
      {"2p_z", 2, [](double r) { return r; }, z},
      {"3s", 3, [](double r) { return 27 - 18 * r + 2 * r * r; }, one},
      {"3p_x", 3, [](double r) { return r * (6 - r); }, x},
      {"3p_y", 3, [](double r) { return r * (6 - r); }, y},
      {"3p_z", 3, [](double r) { return r * (6 - r); }, z},
      {"3d_z2", 3, [](double r) { return r * r; },
       [](double, double, double z) { return 3 * z * z - 1; }},
      {"3d_xz", 3, [](double r) { return r * r; },
       [](double x, double, double z) { return x * z; }},
      {"3d_yz", 3, [](double r) { return r * r; },
       [](double, double y, double z) { return y * z; }},
      {"3d_xy", 3, [](double r) { return r * r; },
       [](double x, double y, double) { return x * y; }},
      {"(4,3,1)", 4, [](double r) { return r * r * r; },
       [](double x, double, double z) { return x * (5 * z * z - 1); }}};
  return orbitals;
}

const TextbookOrbital& Textbook(const std::string& name) {
  for (const TextbookOrbital& orbital : TextbookOrbitals())
    if (orbital.name == name) return orbital;
  // An unknown name fails the running test without stopping it, so the first entry, 1s, is
  // returned to keep the reference valid.
  ADD_FAILURE() << "no closed form for " << name;
  return TextbookOrbitals().front();
}

constexpr double radialEnd = 200;
constexpr int radialIntervals = 20000;
constexpr int thetaIntervals = 400;
constexpr int phiSteps = 64;
constexpr double radialStep = radialEnd / radialIntervals;

// Gives 1, 4, 2, 4, 1 for four intervals. The pattern is Simpson's only for an even number of
// intervals.
double SimpsonFactor(int i, int intervals) {
  return i == 0 || i == intervals ? 1.0 : i % 2 ? 4.0 : 2.0;
}

struct RadialNode {
  double r, weight;
};

struct SphereNode {
  double x, y, z, weight;
};

const std::vector<RadialNode>& RadialNodes() {
  static const std::vector<RadialNode> nodes = [] {
    std::vector<RadialNode> list;
    for (int i = 0; i <= radialIntervals; ++i)
      list.push_back({i * radialStep, SimpsonFactor(i, radialIntervals) * radialStep / 3});
    return list;
  }();
  return nodes;
}

const std::vector<SphereNode>& SphereNodes() {
  static const std::vector<SphereNode> nodes = [] {
    const double h = pi / thetaIntervals;
    std::vector<SphereNode> list;
    for (int i = 0; i <= thetaIntervals; ++i) {
      const double theta = i * h;
      // The sin(theta) is the sphere's area element, and 2 pi / phiSteps the trapezoid step in
      // phi. The weights therefore add up to about 4 pi.
      const double weight =
          SimpsonFactor(i, thetaIntervals) * h / 3 * std::sin(theta) * 2 * pi / phiSteps;
      // Stops before phi = 2 pi, which is the same direction as phi = 0 and would be counted
      // twice.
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

double OverSphere(const AngularFunctionOf& f) {
  double sum = 0;
  for (const SphereNode& node : SphereNodes()) sum += node.weight * f(node.x, node.y, node.z);
  return sum;
}

// Re(conj(a) b).
double Interference(const std::complex<double>& a, const std::complex<double>& b) {
  return (std::conj(a) * b).real();
}

}  // namespace

double OverRadii(const RadialFunctionOf& f) {
  double sum = 0;
  for (const RadialNode& node : RadialNodes()) sum += node.weight * f(node.r);
  return sum;
}

std::vector<NormalisedTerm> Normalise(const std::vector<WrittenTerm>& written, double time) {
  // The sum of |c|^2 is the squared norm only when the terms name different, hence orthogonal,
  // orbitals. Coefficients 3 and 4 give 25 and become 0.6 and 0.8. At least one must be nonzero,
  // or the division below has no meaning.
  double squares = 0;
  for (const WrittenTerm& term : written) squares += std::norm(term.coefficient);
  std::vector<NormalisedTerm> terms;
  for (const WrittenTerm& term : written) {
    const TextbookOrbital& t = Textbook(term.orbital);
    const int n = t.n;
    const auto shape = t.radialShape;
    const auto unscaled = [=](double r) { return shape(r) * std::exp(-r / n); };
    const double radialNorm =
        std::sqrt(OverRadii([&](double r) { return unscaled(r) * unscaled(r) * r * r; }));
    const auto angularShape = t.angularShape;
    const double angularNorm = std::sqrt(OverSphere([&](double x, double y, double z) {
      return angularShape(x, y, z) * angularShape(x, y, z);
    }));
    // The angle is positive because the energy is negative and the phase is e^(-iEt). For n = 2
    // and time 8 it is 8 / 8 = 1 radian.
    const std::complex<double> phase = std::polar(1.0, time / (2.0 * n * n));
    NormalisedTerm normalised{
        term.coefficient / std::sqrt(squares) * phase,
        n,
        [=](double r) { return unscaled(r) / radialNorm; },
        [=](double x, double y, double z) { return angularShape(x, y, z) / angularNorm; },
        {},
        {}};
    // Tabulated once here, so that the loops over pairs of terms read arrays instead of calling
    // the functions at each node again.
    for (const RadialNode& node : RadialNodes())
      normalised.radialValues.push_back(normalised.radial(node.r));
    for (const SphereNode& node : SphereNodes())
      normalised.angularValues.push_back(normalised.angular(node.x, node.y, node.z));
    terms.push_back(std::move(normalised));
  }
  return terms;
}

double Expectation(const std::vector<NormalisedTerm>& terms, int power,
                   const AngularFunctionOf& g) {
  std::vector<double> radialWeights, angularWeights;
  // The extra 2 in the exponent is the r^2 of the volume element. A power below -2 would make the
  // weight at r = 0 infinite.
  for (const RadialNode& node : RadialNodes())
    radialWeights.push_back(node.weight * std::pow(node.r, 2 + power));
  for (const SphereNode& node : SphereNodes())
    angularWeights.push_back(node.weight * g(node.x, node.y, node.z));
  double sum = 0;
  // Runs over ordered pairs, so a cross term enters twice, as (a, b) and (b, a). Their imaginary
  // parts would cancel, which is why the real part is enough.
  for (const NormalisedTerm& a : terms) {
    for (const NormalisedTerm& b : terms) {
      double radial = 0, angular = 0;
      for (std::size_t k = 0; k < radialWeights.size(); ++k)
        radial += radialWeights[k] * a.radialValues[k] * b.radialValues[k];
      for (std::size_t k = 0; k < angularWeights.size(); ++k)
        angular += angularWeights[k] * a.angularValues[k] * b.angularValues[k];
      sum += Interference(a.coefficient, b.coefficient) * radial * angular;
    }
  }
  return sum;
}

RadialDistribution::RadialDistribution(const std::vector<NormalisedTerm>& terms) {
  std::vector<double> density(RadialNodes().size(), 0.0);
  for (const NormalisedTerm& a : terms) {
    for (const NormalisedTerm& b : terms) {
      // Integrating over directions leaves interference only between terms whose angular shapes
      // overlap: 1s and 2s interfere in r, but 2s and 2p_z do not.
      double overlap = 0;
      for (std::size_t k = 0; k < SphereNodes().size(); ++k)
        overlap += SphereNodes()[k].weight * a.angularValues[k] * b.angularValues[k];
      const double weight = Interference(a.coefficient, b.coefficient) * overlap;
      for (std::size_t k = 0; k < density.size(); ++k) {
        const double r = RadialNodes()[k].r;
        density[k] += weight * a.radialValues[k] * b.radialValues[k] * r * r;
      }
    }
  }
  // Holds one entry per radial node, starting from 0 at r = 0, so entry k is the probability of a
  // radius up to k * radialStep.
  cumulative.push_back(0.0);
  for (std::size_t k = 1; k < density.size(); ++k)
    cumulative.push_back(cumulative.back() + (density[k - 1] + density[k]) * radialStep / 2);
}

double RadialDistribution::operator()(double r) const {
  // Interpolates linearly between nodes: r = 0.025 lies at position 2.5, halfway between entries 2
  // and 3. From r = 200 on the result is 1. A negative r is not allowed, since the position is
  // converted to an unsigned index.
  const double position = r / radialStep;
  const std::size_t k = static_cast<std::size_t>(position);
  if (k + 1 >= cumulative.size()) return 1.0;
  return cumulative[k] + (position - k) * (cumulative[k + 1] - cumulative[k]);
}

// The radial and angular functions are real, so only the real part of each coefficient counts. The
// point must not be the origin, where the direction would be 0 / 0. The result is 1, -1, or 0 when
// the sum is exactly zero.
int SignOfRealPart(const std::vector<NormalisedTerm>& terms, const OrbitalPoint& point) {
  const double r = std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
  double sum = 0;
  for (const NormalisedTerm& term : terms)
    sum += term.coefficient.real() * term.radial(r) *
           term.angular(point.x / r, point.y / r, point.z / r);
  return (sum > 0) - (sum < 0);
}

}  // namespace orbital::testing
