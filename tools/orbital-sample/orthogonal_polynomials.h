// The polynomials behind the hydrogen wave functions, evaluated by their stable three-term
// recurrences (summing the monomials instead would cancel catastrophically at large n).
#pragma once

#include <array>

#include "orbital_state.h"

namespace orbital {

// k! as a double (exact up to 22!).
double Factorial(int k);

// The generalised Laguerre polynomial L_degree^(alpha), positive at 0
// (L_degree^(alpha)(0) = (degree + alpha choose degree)); degree < maxPrincipalQuantumNumber.
// The recurrence's coefficients are worked out once, so evaluation needs no division.
class LaguerrePolynomial {
 public:
  LaguerrePolynomial(int degree, int alpha);
  double operator()(double x) const;

 private:
  // L_(j+1) = (constant[j] - slope[j] x) L_j - lag[j] L_(j-1), from L_0 = 1.
  int degree;
  std::array<double, maxPrincipalQuantumNumber> constant{}, slope{}, lag{};
};

// The polynomial part of the associated Legendre function without the Condon-Shortley
// phase: P_l^m(x) = (1 - x^2)^(m/2) * this(x), for 0 <= m <= l < maxPrincipalQuantumNumber,
// where P_l^m(x) = (1 - x^2)^(m/2) d^m/dx^m P_l(x).
class LegendrePolynomialPart {
 public:
  LegendrePolynomialPart(int l, int m);
  double operator()(double x) const;

 private:
  // p_(j+1) = factor[j] x p_j - lag[j] p_(j-1), from p_m = (2m-1)!! and p_(m-1) = 0.
  int steps;
  double start;
  std::array<double, maxPrincipalQuantumNumber> factor{}, lag{};
};

// The evaluations are inline: the samplers' inner loops call them at every step.
inline double LaguerrePolynomial::operator()(double x) const {
  double previous = 0.0, current = 1.0;
  for (int j = 0; j < degree; ++j) {
    const double next = (constant[j] - slope[j] * x) * current - lag[j] * previous;
    previous = current;
    current = next;
  }
  return current;
}

inline double LegendrePolynomialPart::operator()(double x) const {
  double previous = 0.0, current = start;
  for (int i = 0; i < steps; ++i) {
    const double next = factor[i] * x * current - lag[i] * previous;
    previous = current;
    current = next;
  }
  return current;
}

}  // namespace orbital
