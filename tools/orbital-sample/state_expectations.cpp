// R_nl R_n'l r^3 is e^(-a r) times a polynomial of degree n + n' + 1, a = 1/n + 1/n'; with
// x = a r the e^(-x) is the Laguerre weight, and a rule of (n + n' + 3) / 2 nodes integrates
// the rest exactly.
#include "state_expectations.h"

#include <cmath>

#include "gauss_quadrature.h"
#include "wave_function.h"

namespace orbital {

double MeanEnergyEv(const ComplexSuperposition& state) {
  double sum = 0;
  for (const ComplexTerm& term : state)
    sum += std::norm(term.coefficient) / (term.state.n * term.state.n);
  return -rydbergEnergyEv * sum;
}

double RadialMatrixElement(int n, int nPrime, int l) {
  const double decay = 1.0 / n + 1.0 / nPrime;
  const QuadratureRule rule = GaussLaguerreRule((n + nPrime + 3) / 2);
  double sum = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const double x = rule.nodes[i], r = x / decay;
    sum += rule.weights[i] * RadialWaveFunction(n, l, r) * RadialWaveFunction(nPrime, l, r) *
           r * r * r * std::exp(x);
  }
  return sum / decay;
}

double MeanRadius(const ComplexSuperposition& state) {
  double sum = 0;
  for (const ComplexTerm& a : state) {
    for (const ComplexTerm& b : state) {
      if (a.state.l != b.state.l || a.state.m != b.state.m) continue;
      sum += std::real(std::conj(a.coefficient) * b.coefficient) *
             RadialMatrixElement(a.state.n, b.state.n, a.state.l);
    }
  }
  return sum;
}

}  // namespace orbital
