// The normalised hydrogen wave functions of the real orbitals, in units of the Bohr radius.
#pragma once

#include <cstdlib>

#include "orbital_state.h"
#include "orthogonal_polynomials.h"
#include "portable_math.h"

namespace orbital {

// R_nl(r) = C e^(-rho/2) rho^l L_(n-l-1)^(2l+1)(rho), rho = 2r/n, with C chosen so that
// the integral of r^2 R_nl^2 over r is 1; positive near the nucleus.
double RadialWaveFunction(int n, int l, double r);

// The real spherical harmonic in the direction of (x, y, z) (not necessarily a unit
// vector; must not be the origin), normalised over the sphere and without the
// Condon-Shortley phase, so that 2p_x is positive on +x and 3d_xy positive where xy > 0.
double RealSphericalHarmonic(int l, int m, double x, double y, double z);

// psi(x, y, z) = R_nl(r) Y_lm(x, y, z), exactly 0 on the nodal planes and cones.
double WaveFunction(const OrbitalState& state, double x, double y, double z);

// The signs (1, -1, or 0 on a node) of the factors of psi: the radial factor at radius r,
// and the polar factor sin^|m|(theta) P_l^|m|(cos theta) at cos theta.
int RadialSign(int n, int l, double r);
int PolarSign(int l, int m, double cosTheta);
// The same with the polynomial part of P_l^order already built.
int PolarSign(const LegendrePolynomialPart& part, int order, double cosTheta);

// r^|m| sin^|m|(theta) times cos(|m| phi) for m > 0, sin(|m| phi) for m < 0, 1 for m = 0.
inline double AzimuthalPolynomial(int m, double x, double y) {
  double real = 1.0, imaginary = 0.0;
  for (int power = 0; power < std::abs(m); ++power) {
    const double nextReal = real * x - imaginary * y;
    imaginary = real * y + imaginary * x;
    real = nextReal;
  }
  return m < 0 ? imaginary : real;
}

// R_nl with its constants worked out once, for many radii. Built from IEEE 754 basic
// operations and the portable exponential only, so that a value has the same bits on every
// machine (the superposition sampler decides with it).
class RadialFunction {
 public:
  RadialFunction(int n, int l);
  double operator()(double r) const;

 private:
  int n;
  int l;
  double normalisation;  // with the (2/n)^l of rho^l
  LaguerrePolynomial laguerre;
};

// Y_lm on the unit sphere, portable in the same way: at a unit vector (x, y, z).
class AngularFunction {
 public:
  AngularFunction(int l, int m);
  double operator()(double x, double y, double z) const;

 private:
  int m;
  double normalisation;
  LegendrePolynomialPart legendre;
};

// Inline: the superposition sampler evaluates them in its inner loops.
inline double RadialFunction::operator()(double r) const {
  return normalisation * PortableExp(-r / n) * IntegerPower(r, l) * laguerre(2.0 * r / n);
}

inline double AngularFunction::operator()(double x, double y, double z) const {
  return normalisation * legendre(z) * AzimuthalPolynomial(m, x, y);
}

}  // namespace orbital
