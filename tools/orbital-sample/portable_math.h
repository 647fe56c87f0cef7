// exp, sin and cos built from IEEE 754 basic operations only, so that they give the same
// bits on every machine (the C library's versions differ between libraries and releases).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orbital {

inline constexpr double pi = 3.141592653589793238462643383279502884;

// The exponential's pieces, in the header so that the samplers' inner loops inline it.
namespace portable_math_detail {

// ln 2 split into a head with trailing zero bits (so k * head is exact for the k we meet)
// and a tail.
inline constexpr double ln2Head = 6.93147180369123816490e-01;
inline constexpr double ln2Tail = 1.90821492927058770002e-10;
inline constexpr double inverseLn2 = 1.44269504088896338700e+00;

// Evaluates sum of coefficients[i] * x^i by Horner's rule.
template <int count>
double Horner(const double (&coefficients)[count], double x) {
  double sum = coefficients[count - 1];
  for (int i = count - 2; i >= 0; --i) sum = sum * x + coefficients[i];
  return sum;
}

// 1/k! for k = 0..13: enough for e^r with |r| <= ln2/2.
inline constexpr double expTaylor[] = {1.0,
                                       1.0,
                                       1.0 / 2,
                                       1.0 / 6,
                                       1.0 / 24,
                                       1.0 / 120,
                                       1.0 / 720,
                                       1.0 / 5040,
                                       1.0 / 40320,
                                       1.0 / 362880,
                                       1.0 / 3628800,
                                       1.0 / 39916800,
                                       1.0 / 479001600,
                                       1.0 / 6227020800.0};

// value * 2^exponent with a single, exactly specified rounding: a product with the power
// itself where that is a normal double (as ldexp, without the call), ldexp beyond.
inline double ScaledByPowerOfTwo(double value, int exponent) {
  if (exponent < -1022 || exponent > 1023) return std::ldexp(value, exponent);
  const std::uint64_t biased = static_cast<std::uint64_t>(exponent + 1023) << 52;
  double power;  // std::bit_cast, which the page's C++ library lacks
  std::memcpy(&power, &biased, sizeof power);
  return value * power;
}

}  // namespace portable_math_detail

// e^x to about one unit in the last place; 0 below -745.2, +infinity above 709.8.
inline double PortableExp(double x) {
  using namespace portable_math_detail;
  if (std::isnan(x)) return x;
  if (x > 709.8) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0.0;
  const double k = std::nearbyint(x * inverseLn2);
  const double r = (x - k * ln2Head) - k * ln2Tail;
  return ScaledByPowerOfTwo(Horner(expTaylor, r), static_cast<int>(k));
}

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
// Both from one argument reduction, with the same bits as the two above.
struct SineAndCosine {
  double sine;
  double cosine;
};
SineAndCosine PortableSinCos(double x);

}  // namespace orbital
