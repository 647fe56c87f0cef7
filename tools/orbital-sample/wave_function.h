// The normalised hydrogen wave functions of the real orbitals, in units of the Bohr radius.
#pragma once

#include "orbital_state.h"
#include "orthogonal_polynomials.h"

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

// psi of one state with its constants worked out once, for evaluating it at many points.
// Built from IEEE 754 basic operations and the portable exponential only, so that a value
// has the same bits on every machine (the samplers decide with it).
class OrbitalWaveFunction {
 public:
  explicit OrbitalWaveFunction(const OrbitalState& state);
  double operator()(double x, double y, double z) const;

 private:
  OrbitalState state;
  double normalisation;  // of R_nl and Y_lm together, with the (2/n)^l of rho^l
  LaguerrePolynomial laguerre;
  LegendrePolynomialPart legendre;
};

// The signs (1, -1, or 0 on a node) of the factors of psi: the radial factor at radius r,
// and the polar factor sin^|m|(theta) P_l^|m|(cos theta) at cos theta.
int RadialSign(int n, int l, double r);
int PolarSign(int l, int m, double cosTheta);

}  // namespace orbital
