// The sine and cosine: range reduction plus Taylor polynomials, written so that each step
// rounds the same way on every IEEE 754 machine (the exponential is inline in the header).
#include "portable_math.h"

#include <cmath>

namespace orbital {
namespace {

// pi/2 split into a head with trailing zero bits (so k * head is exact for the k we meet)
// and a tail.
constexpr double halfPiHead = 1.57079632673412561417e+00;
constexpr double halfPiMiddle = 6.07710050630396597660e-11;
constexpr double halfPiTail = 2.02226624879595063154e-21;
constexpr double twoOverPi = 6.36619772367581382433e-01;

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

double SinNearZero(double r) { return r * portable_math_detail::Horner(sinTaylor, r * r); }
double CosNearZero(double r) { return portable_math_detail::Horner(cosTaylor, r * r); }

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

}  // namespace

SineAndCosine PortableSinCos(double x) {
  const QuarterTurns turns = ReduceByHalfPi(x);
  const double sine = SinNearZero(turns.remainder), cosine = CosNearZero(turns.remainder);
  switch (turns.quadrant & 3) {
    case 0:
      return {sine, cosine};
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    default:
      return {-cosine, sine};
  }
}

double PortableSin(double x) { return PortableSinCos(x).sine; }
double PortableCos(double x) { return PortableSinCos(x).cosine; }

}  // namespace orbital
