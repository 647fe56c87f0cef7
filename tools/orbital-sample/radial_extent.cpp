// The radial density of a superposition is r^2 sum over (l, m) of |f_lm(r)|^2, with
// f_lm = sum_n c_nlm R_nl (the angular parts are orthonormal). Its distribution function
// is integrated outwards by Gauss-Legendre panels narrow enough for the innermost wiggles
// of any R_nl, then solved by bisection inside the panel that crosses the probability.
#include "radial_extent.h"

#include <algorithm>
#include <vector>

#include "gauss_quadrature.h"
#include "wave_function.h"

namespace orbital {
namespace {

constexpr double panelWidth = 0.5;  // Bohr radii: R_nl's nodes are at least ~1 apart
constexpr int panelNodes = 10;

class RadialDensity {
 public:
  explicit RadialDensity(const ComplexSuperposition& state) {
    for (const ComplexTerm& term : state) {
      auto part = std::find_if(parts.begin(), parts.end(), [&](const AngularPart& p) {
        return p.l == term.state.l && p.m == term.state.m;
      });
      if (part == parts.end()) part = parts.insert(parts.end(), {term.state.l, term.state.m, {}});
      part->terms.push_back({term.coefficient, RadialFunction(term.state.n, term.state.l)});
      largestN = std::max(largestN, term.state.n);
    }
  }

  double operator()(double r) const {
    double density = 0;
    for (const AngularPart& part : parts) {
      double real = 0, imaginary = 0;
      for (const RadialTerm& term : part.terms) {
        const double radial = term.function(r);
        real += term.coefficient.real() * radial;
        imaginary += term.coefficient.imag() * radial;
      }
      density += real * real + imaginary * imaginary;
    }
    return r * r * density;
  }

  // Well beyond any probability below 1 - 1e-12 of the widest shell.
  double Reach() const { return 8.0 * largestN * largestN + 100.0; }

 private:
  struct RadialTerm {
    std::complex<double> coefficient;
    RadialFunction function;
  };
  struct AngularPart {
    int l;
    int m;
    std::vector<RadialTerm> terms;
  };
  std::vector<AngularPart> parts;
  int largestN = 1;
};

double Integral(const RadialDensity& density, const QuadratureRule& rule, double from, double to) {
  const double half = 0.5 * (to - from), middle = 0.5 * (to + from);
  double sum = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i)
    sum += rule.weights[i] * density(middle + half * rule.nodes[i]);
  return sum * half;
}

}  // namespace

double RadiusHoldingProbability(const ComplexSuperposition& state, double probability) {
  const RadialDensity density(state);
  const QuadratureRule rule = GaussLegendreRule(panelNodes);
  double inside = 0;
  for (double from = 0; from < density.Reach(); from += panelWidth) {
    const double panel = Integral(density, rule, from, from + panelWidth);
    if (inside + panel < probability) {
      inside += panel;
      continue;
    }
    double low = from, high = from + panelWidth;
    for (int step = 0; step < 60; ++step) {
      const double middle = 0.5 * (low + high);
      (inside + Integral(density, rule, from, middle) < probability ? low : high) = middle;
    }
    return 0.5 * (low + high);
  }
  return density.Reach();
}

}  // namespace orbital
