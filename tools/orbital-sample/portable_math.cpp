// Range reduction plus Taylor polynomials, written so that each step rounds the same way on
// every IEEE 754 machine.
#include "portable_math.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>

namespace orbital {
namespace {

// ln 2 and pi/2 split into a head with trailing zero bits (so k * head is exact for the
// k we meet) and a tail.
constexpr double ln2Head = 6.93147180369123816490e-01;
constexpr double ln2Tail = 1.90821492927058770002e-10;
constexpr double inverseLn2 = 1.44269504088896338700e+00;
constexpr double halfPiHead = 1.57079632673412561417e+00;
constexpr double halfPiMiddle = 6.07710050630396597660e-11;
constexpr double halfPiTail = 2.02226624879595063154e-21;
constexpr double twoOverPi = 6.36619772367581382433e-01;

// Evaluates sum of coefficients[i] * x^i by Horner's rule.
template <int count>
double Horner(const double (&coefficients)[count], double x) {
  double sum = coefficients[count - 1];
  for (int i = count - 2; i >= 0; --i) sum = sum * x + coefficients[i];
  return sum;
}

// 1/k! for k = 0..13: enough for e^r with |r| <= ln2/2.
constexpr double expTaylor[] = {1.0,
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

// sin r = r * S(r^2) and cos r = C(r^2) for |r| <= pi/4, through r^17 and r^18.
constexpr double sinTaylor[] = {1.0,
                                -1.0 / 6,
                                1.0 / 120,
                                -1.0 / 5040,
                                1.0 / 362880,
                                -1.0 / 39916800,
                                1.0 / 6227020800.0,
                                -1.0 / 1307674368000.0,
                                1.0 / 355687428096000.0};
constexpr double cosTaylor[] = {1.0,
                                -1.0 / 2,
                                1.0 / 24,
                                -1.0 / 720,
                                1.0 / 40320,
                                -1.0 / 3628800,
                                1.0 / 479001600,
                                -1.0 / 87178291200.0,
                                1.0 / 20922789888000.0,
                                -1.0 / 6402373705728000.0};

double SinNearZero(double r) { return r * Horner(sinTaylor, r * r); }
double CosNearZero(double r) { return Horner(cosTaylor, r * r); }

// x = quadrant * pi/2 + remainder with |remainder| <= pi/4 (about).
struct QuarterTurns {
  long long quadrant;
  double remainder;
};

QuarterTurns ReduceByHalfPi(double x) {
  const double quadrant = std::nearbyint(x * twoOverPi);
  const double remainder =
      ((x - quadrant * halfPiHead) - quadrant * halfPiMiddle) - quadrant * halfPiTail;
  return {static_cast<long long>(quadrant), remainder};
}

// value * 2^exponent with a single, exactly specified rounding: a product with the power
// itself where that is a normal double (as ldexp, without the call), ldexp beyond.
double ScaledByPowerOfTwo(double value, int exponent) {
  if (exponent < -1022 || exponent > 1023) return std::ldexp(value, exponent);
  const std::uint64_t biased = static_cast<std::uint64_t>(exponent + 1023) << 52;
  double power;  // std::bit_cast, which the page's C++ library lacks
  std::memcpy(&power, &biased, sizeof power);
  return value * power;
}

}  // namespace

double PortableExp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.8) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0.0;
  const double k = std::nearbyint(x * inverseLn2);
  const double r = (x - k * ln2Head) - k * ln2Tail;
  return ScaledByPowerOfTwo(Horner(expTaylor, r), static_cast<int>(k));
}

namespace {

// sin at quadrant q + the remainder; cos is the same a quadrant on, with the very same
// arithmetic, so both keep their bits.
double SinOfQuarterTurns(long long quadrant, double remainder) {
  switch (quadrant & 3) {
    case 0:
      return SinNearZero(remainder);
    case 1:
      return CosNearZero(remainder);
    case 2:
      return -SinNearZero(remainder);
    default:
      return -CosNearZero(remainder);
  }
}

}  // namespace

double PortableSin(double x) {
  const QuarterTurns turns = ReduceByHalfPi(x);
  return SinOfQuarterTurns(turns.quadrant, turns.remainder);
}

double PortableCos(double x) {
  const QuarterTurns turns = ReduceByHalfPi(x);
  return SinOfQuarterTurns(turns.quadrant + 1, turns.remainder);
}

}  // namespace orbital
