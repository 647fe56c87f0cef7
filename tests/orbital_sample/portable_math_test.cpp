// The portable exp, sin and cos agree with the C library to within two units in the last
// place over the ranges the samplers use.
#include "portable_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbital {
namespace {

void ExpectUlpsApart(double actual, double expected, double x, const char* what) {
  const double ulp = std::nextafter(std::abs(expected), INFINITY) - std::abs(expected);
  EXPECT_LE(std::abs(actual - expected), 2 * ulp) << what << "(" << x << ")";
}

TEST(PortableMath, ExpMatchesTheLibraryFromUnderflowToOverflow) {
  for (double x = -740; x < 709; x += 0.7373)
    ExpectUlpsApart(PortableExp(x), std::exp(x), x, "exp");
  EXPECT_EQ(PortableExp(0.0), 1.0);
  EXPECT_EQ(PortableExp(-800.0), 0.0);
  EXPECT_EQ(PortableExp(710.0), INFINITY);
}

TEST(PortableMath, SinAndCosMatchTheLibraryOverManyTurns) {
  for (double x = -40; x < 40; x += 0.001237) {
    // Near a zero the absolute error matters: compare against the magnitude 1.
    EXPECT_NEAR(PortableSin(x), std::sin(x), 2.3e-16) << x;
    EXPECT_NEAR(PortableCos(x), std::cos(x), 2.3e-16) << x;
    if (std::abs(std::sin(x)) > 0.01) ExpectUlpsApart(PortableSin(x), std::sin(x), x, "sin");
    if (std::abs(std::cos(x)) > 0.01) ExpectUlpsApart(PortableCos(x), std::cos(x), x, "cos");
  }
  EXPECT_EQ(PortableSin(0.0), 0.0);
  EXPECT_EQ(PortableCos(0.0), 1.0);
}

}  // namespace
}  // namespace orbital
