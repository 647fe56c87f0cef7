// Products of the recurrences of orthogonal_polynomials with their normalisation constants; the
// azimuthal part is Re or Im of (x + iy)^|m|, which avoids angles and keeps nodes exact.
#include "wave_function.h"

#include <cmath>
#include <cstdlib>

#include "portable_math.h"
#include "orthogonal_polynomials.h"

namespace orbital {
namespace {

// Evaluates real hydrogen orbitals as a radial factor times an angular one, and gives the signs of
// the radial and polar factors separately. WaveFunction combines two functions that rebuild their
// constants and polynomials at each call, while the RadialFunction and AngularFunction
// constructors prepare them once. The sign functions look at the polynomial alone, after testing
// for zeros of the factors left out.
int SignOf(double value) { return (value > 0) - (value < 0); }

double RadialNormalisation(int n, int l) {
  const double scale = 2.0 / n;
  // For n = 1, l = 0: sqrt(8 * 1 / (2 * 1)) = 2, which is R at the nucleus.
  return std::sqrt(scale * scale * scale * Factorial(n - l - 1) / (2.0 * n * Factorial(n + l)));
}

double AngularNormalisation(int l, int m) {
  const int order = std::abs(m);
  // The doubling below makes up for cos^2 and sin^2 averaging 1/2 over phi: l = 1 gives 3 / (4 pi)
  // for each m.
  const double squared = (2 * l + 1) / (4 * pi) * Factorial(l - order) / Factorial(l + order);
  return std::sqrt(m == 0 ? squared : 2 * squared);
}

}  // namespace

double RadialWaveFunction(int n, int l, double r) {
  const double rho = 2.0 * r / n;
  return RadialNormalisation(n, l) * std::exp(-rho / 2) * std::pow(rho, l) *
         LaguerrePolynomial(n - l - 1, 2 * l + 1)(rho);
}

double RealSphericalHarmonic(int l, int m, double x, double y, double z) {
  const double r = std::sqrt(x * x + y * y + z * z);
  const int order = std::abs(m);
  return AngularNormalisation(l, m) * LegendrePolynomialPart(l, order)(z / r) *
         AzimuthalPolynomial(m, x, y) / std::pow(r, order);
}

double WaveFunction(const OrbitalState& state, double x, double y, double z) {
  const double r = std::sqrt(x * x + y * y + z * z);
  const double radial = RadialWaveFunction(state.n, state.l, r);
  // Must come before the harmonic, which divides by r.
  if (r == 0) return state.l == 0 ? radial * AngularNormalisation(0, 0) : 0.0;
  return radial * RealSphericalHarmonic(state.l, state.m, x, y, z);
}

int RadialSign(int n, int l, double r) {
  // rho^l vanishes here, but the Laguerre polynomial does not.
  if (r == 0 && l > 0) return 0;
  return SignOf(LaguerrePolynomial(n - l - 1, 2 * l + 1)(2.0 * r / n));
}

int PolarSign(int l, int m, double cosTheta) {
  return PolarSign(LegendrePolynomialPart(l, std::abs(m)), std::abs(m), cosTheta);
}

int PolarSign(const LegendrePolynomialPart& part, int order, double cosTheta) {
  // This product is sin^2(theta), zero on the z axis.
  if (order > 0 && (1 - cosTheta) * (1 + cosTheta) == 0) return 0;
  return SignOf(part(cosTheta));
}

RadialFunction::RadialFunction(int n, int l)
    : n(n),
      l(l),
      normalisation(RadialNormalisation(n, l) * IntegerPower(2.0 / n, l)),
      laguerre(n - l - 1, 2 * l + 1) {}

AngularFunction::AngularFunction(int l, int m)
    : m(m), normalisation(AngularNormalisation(l, m)), legendre(l, std::abs(m)) {}

}  // namespace orbital
