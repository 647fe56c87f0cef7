// Hydrogen's orbitals in their textbook closed forms, normalised here by quadrature, and
// what a superposition of them with complex coefficients at a time gives: expectations,
// the distribution of r and the sign of Re psi, all independent of the library.
#pragma once

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "orbital_sampler.h"

namespace orbital::testing {

using RadialFunctionOf = std::function<double(double)>;
using AngularFunctionOf = std::function<double(double, double, double)>;  // at a unit vector

struct WrittenTerm {
  std::complex<double> coefficient;  // as written, not normalised
  std::string orbital;               // "2p_z", "(4,3,1)", ...: see closed_forms.cpp
};

// One term with its closed form normalised, and tabulated on the quadrature's nodes.
struct NormalisedTerm {
  std::complex<double> coefficient;  // normalised, at the time asked for
  int n;
  RadialFunctionOf radial;
  AngularFunctionOf angular;
  std::vector<double> radialValues;
  std::vector<double> angularValues;
};

// The terms normalised, each coefficient times e^(i t / (2 n^2)), the phase of the energy
// -1/(2 n^2) hartree at time t (atomic units).
std::vector<NormalisedTerm> Normalise(const std::vector<WrittenTerm>& written, double time = 0);

// <r^power g(direction)> = sum over i, j of Re(conj(c_i) c_j) (radial integral) (angular
// integral).
double Expectation(const std::vector<NormalisedTerm>& terms, int power,
                   const AngularFunctionOf& g);

// The distribution function of r, from the density
// r^2 sum Re(conj(c_i) c_j) R_i R_j <A_i|A_j>, by the trapezoid rule between the nodes.
class RadialDistribution {
 public:
  explicit RadialDistribution(const std::vector<NormalisedTerm>& terms);
  double operator()(double r) const;

 private:
  std::vector<double> cumulative;
};

// The sign of Re psi at the point.
int SignOfRealPart(const std::vector<NormalisedTerm>& terms, const OrbitalPoint& point);

// The integral of f(r) over r in [0, 200] by Simpson's rule on 20000 intervals.
double OverRadii(const RadialFunctionOf& f);

}  // namespace orbital::testing
