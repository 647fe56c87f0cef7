// Gaussian quadrature rules: with `count` nodes they integrate every polynomial of degree
// up to 2 count - 1 exactly (up to rounding), with positive weights.
#pragma once

#include <vector>

namespace orbital {

struct QuadratureRule {
  std::vector<double> nodes;
  std::vector<double> weights;
};

// Integral over [0, infinity) of p(x) e^(-x) dx = sum of weights[i] p(nodes[i]).
QuadratureRule GaussLaguerreRule(int count);

// Integral over [-1, 1] of p(x) dx = sum of weights[i] p(nodes[i]); nodes ascending.
QuadratureRule GaussLegendreRule(int count);

}  // namespace orbital
