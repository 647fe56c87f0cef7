// Nodes by Newton's method on the orthogonal polynomial from asymptotic first guesses
// (Numerical Recipes' gaulag and gauleg), weights from the derivative at each node.
#include "gauss_quadrature.h"

#include <algorithm>
#include <cmath>

#include "portable_math.h"

namespace orbital {
namespace {

constexpr int maxNewtonSteps = 100;
constexpr double nodeTolerance = 1e-15;

struct PolynomialAt {
  double value;          // p_count(x)
  double previousValue;  // p_(count-1)(x)
  double derivative;     // p_count'(x)
};

PolynomialAt LaguerreAt(int count, double x) {
  double current = 1.0, previous = 0.0;
  for (int j = 1; j <= count; ++j) {
    const double next = ((2 * j - 1 - x) * current - (j - 1) * previous) / j;
    previous = current;
    current = next;
  }
  return {current, previous, count * (current - previous) / x};
}

PolynomialAt LegendreAt(int count, double x) {
  double current = 1.0, previous = 0.0;
  for (int j = 1; j <= count; ++j) {
    const double next = ((2 * j - 1) * x * current - (j - 1) * previous) / j;
    previous = current;
    current = next;
  }
  return {current, previous, count * (x * current - previous) / (x * x - 1)};
}

// Refines a guess of a simple root; returns the root and the polynomial there.
template <class Evaluate>
PolynomialAt PolishRoot(const Evaluate& evaluate, double& x) {
  PolynomialAt at = evaluate(x);
  for (int step = 0; step < maxNewtonSteps; ++step) {
    const double correction = at.value / at.derivative;
    x -= correction;
    at = evaluate(x);
    if (std::abs(correction) <= nodeTolerance * std::max(1.0, std::abs(x))) break;
  }
  return at;
}

}  // namespace

QuadratureRule GaussLaguerreRule(int count) {
  QuadratureRule rule;
  double x = 0.0;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      x = 3.0 / (1.0 + 2.4 * count);
    } else if (i == 1) {
      x += 15.0 / (1.0 + 2.5 * count);
    } else {
      const double steps = i - 1;
      x += (1.0 + 2.55 * steps) / (1.9 * steps) * (x - rule.nodes[i - 2]);
    }
    const PolynomialAt at = PolishRoot([count](double z) { return LaguerreAt(count, z); }, x);
    rule.nodes.push_back(x);
    rule.weights.push_back(-1.0 / (at.derivative * count * at.previousValue));
  }
  return rule;
}

QuadratureRule GaussLegendreRule(int count) {
  QuadratureRule rule;
  rule.nodes.resize(count);
  rule.weights.resize(count);
  for (int i = 0; i < (count + 1) / 2; ++i) {
    // An odd count has the node 0 in the middle, exactly.
    const bool middle = 2 * i + 1 == count;
    double x = middle ? 0.0 : PortableCos(pi * (i + 0.75) / (count + 0.5));
    const PolynomialAt at = middle
                                ? LegendreAt(count, x)
                                : PolishRoot([count](double z) { return LegendreAt(count, z); }, x);
    const double weight = 2.0 / ((1 - x * x) * at.derivative * at.derivative);
    // The rule is symmetric: nodes come in pairs +-x with one weight.
    rule.nodes[i] = -x;
    rule.nodes[count - 1 - i] = x;
    rule.weights[i] = rule.weights[count - 1 - i] = weight;
  }
  return rule;
}

}  // namespace orbital
