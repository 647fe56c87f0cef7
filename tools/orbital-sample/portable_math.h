// exp, sin and cos built from IEEE 754 basic operations only, so that they give the same
// bits on every machine (the C library's versions differ between libraries and releases).
#pragma once

namespace orbital {

inline constexpr double pi = 3.141592653589793238462643383279502884;

// e^x to about one unit in the last place; 0 below -745.2, +infinity above 709.8.
double PortableExp(double x);

// base^exponent for exponent >= 0 by repeated multiplication (std::pow may round
// differently from one library to the next); inline, for the samplers' inner loops.
inline double IntegerPower(double base, int exponent) {
  double result = 1.0;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// sin x and cos x to about one unit in the last place for |x| < 2^20; beyond that the
// argument reduction loses accuracy (the samplers only pass angles below a few hundred).
double PortableSin(double x);
double PortableCos(double x);

}  // namespace orbital
