// Three-term recurrences: each step is well conditioned, unlike summing the monomials.
#include "orthogonal_polynomials.h"

namespace orbital {

double Factorial(int k) {
  double product = 1.0;
  for (int factor = 2; factor <= k; ++factor) product *= factor;
  return product;
}

// (j+1) L_(j+1) = (2j + 1 + alpha - x) L_j - (j + alpha) L_(j-1).
LaguerrePolynomial::LaguerrePolynomial(int degree, int alpha) : degree(degree) {
  for (int j = 0; j < degree; ++j) {
    constant[j] = (2.0 * j + 1 + alpha) / (j + 1);
    slope[j] = 1.0 / (j + 1);
    lag[j] = (static_cast<double>(j) + alpha) / (j + 1);
  }
}

// (j - m + 1) p_(j+1) = (2j + 1) x p_j - (j + m) p_(j-1).
LegendrePolynomialPart::LegendrePolynomialPart(int l, int m) : steps(l - m), start(1.0) {
  for (int odd = 2 * m - 1; odd > 1; odd -= 2) start *= odd;
  for (int i = 0; i < steps; ++i) {
    const int j = m + i;
    factor[i] = (2.0 * j + 1) / (j - m + 1);
    lag[i] = static_cast<double>(j + m) / (j - m + 1);
  }
}

}  // namespace orbital
