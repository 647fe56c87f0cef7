// The one-dimensional samplers invert their distribution functions to full precision at
// every n up to the maximum, and those functions are the right ones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "orbital_state.h"
#include "polar_sampler.h"
#include "radial_sampler.h"
#include "orthogonal_polynomials.h"
#include "wave_function.h"

namespace orbital {
namespace {

// Probabilities from the extremes of RandomSource::NextUniform to the middle.
const double probes[] = {0x1p-54, 1e-12, 1e-6,     0.001, 0.015625, 0.2,        0.4999,
                         0.5,     0.73,  0.984375, 0.999, 1 - 1e-9, 1 - 0x1p-53};

// Composite Simpson's rule with `intervals` (even) steps.
double Simpson(const std::function<double(double)>& f, double from, double to, int intervals) {
  // The weights run 1, 4, 2, 4, 1 for four intervals; an odd count would end the pattern wrongly.
  // Each abscissa is computed from `i`, so rounding does not build up over 20000 steps.
  const double h = (to - from) / intervals;
  double sum = f(from) + f(to);
  for (int i = 1; i < intervals; ++i) sum += f(from + i * h) * (i % 2 == 1 ? 4 : 2);
  return sum * h / 3;
}

TEST(RadialSampler, InvertsItsDistributionFunctionForEveryNAndL) {
  for (int n = 1; n <= maxPrincipalQuantumNumber; ++n) {
    for (int l = 0; l < n; ++l) {
      const RadialSampler sampler(n, l);
      double previous = 0.0;
      for (const double u : probes) {
        const double r = sampler.Sample(u);
        // 1 - (probability beyond) is good to some 10^-15 at n = 16.
        EXPECT_NEAR(sampler.CumulativeProbability(r), u, 1e-14)
            << "n=" << n << " l=" << l << " u=" << u;
        // The probes ascend, so the radii must strictly ascend too, starting above 0. A search
        // that stopped at a fixed bound would give two equal radii.
        EXPECT_GT(r, previous) << "n=" << n << " l=" << l << " u=" << u;
        previous = r;
      }
    }
  }
}

TEST(RadialSampler, DistributionFunctionIsTheClosedFormFor1sAnd2s) {
  const RadialSampler oneS(1, 0), twoS(2, 0);
  // Starts at r = 0, where both distribution functions must vanish.
  for (double r = 0.0; r < 40; r += 0.37) {
    EXPECT_NEAR(oneS.CumulativeProbability(r), 1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r),
                1e-15)
        << r;
    EXPECT_NEAR(twoS.CumulativeProbability(r),
                1 - std::exp(-r) * (1 + r + r * r / 2 + std::pow(r, 4) / 8), 1e-15)
        << r;
  }
}

TEST(RadialSampler, DistributionFunctionIsTheIntegralOfRSquaredRSquaredAtLargeN) {
  const struct { int n, l; } cases[] = {{10, 0}, {10, 4}, {16, 0}, {16, 11}};
  for (const auto& c : cases) {
    const RadialSampler sampler(c.n, c.l);
    const auto density = [&](double r) {
      const double radial = RadialWaveFunction(c.n, c.l, r);
      return r * r * radial * radial;
    };
    for (const double fraction : {0.1, 0.5, 1.0, 1.5, 2.5}) {
      // An orbital's size grows as n^2, so the same fractions probe comparable parts of each: for
      // n = 16 they run from r = 25.6 to 640.
      const double r = fraction * c.n * c.n;
      // The integral is not divided by a total, so this also checks that the radial wave function
      // is normalised.
      EXPECT_NEAR(sampler.CumulativeProbability(r), Simpson(density, 0.0, r, 20000), 1e-10)
          << "n=" << c.n << " l=" << c.l << " r=" << r;
    }
  }
}

TEST(PolarSampler, InvertsItsDistributionFunctionForEveryLAndM) {
  for (int l = 0; l < maxPrincipalQuantumNumber; ++l) {
    // Negative m needs no cases of its own, since the squared function depends only on |m|.
    for (int m = 0; m <= l; ++m) {
      const PolarSampler sampler(l, m);
      double previous = -1.0;
      for (const double u : probes) {
        const double x = sampler.Sample(u);
        EXPECT_NEAR(sampler.CumulativeProbability(x), u, 1e-14)
            << "l=" << l << " m=" << m << " u=" << u;
        // The smallest u can round to the pole itself, where the density is not 0 for m = 0.
        EXPECT_GE(x, previous) << "l=" << l << " m=" << m << " u=" << u;
        previous = x;
      }
    }
  }
}

TEST(PolarSampler, DistributionFunctionIsTheIntegralOfTheSquaredLegendreFunction) {
  const struct { int l, m; } cases[] = {{1, 0}, {2, 1}, {5, 3}, {9, 0}, {15, 7}, {15, 15}};
  for (const auto& c : cases) {
    const PolarSampler sampler(c.l, c.m);
    const auto density = [&](double x) {
      // The associated Legendre function is (1 - x^2)^(m/2) times a polynomial, and the library
      // call supplies only the polynomial. For m = 0 the factor is 1, at the poles too.
      const double legendre = std::pow(1 - x * x, c.m / 2.0) * LegendrePolynomialPart(c.l, c.m)(x);
      return legendre * legendre;
    };
    // Dividing by the integral over the whole range cancels any constant factor in the Legendre
    // function, so its normalisation does not matter here.
    const double total = Simpson(density, -1.0, 1.0, 20000);
    for (const double x : {-0.9, -0.3, 0.0, 0.45, 0.99}) {
      EXPECT_NEAR(sampler.CumulativeProbability(x), Simpson(density, -1.0, x, 20000) / total, 1e-10)
          << "l=" << c.l << " m=" << c.m << " x=" << x;
    }
  }
}

}  // namespace
}  // namespace orbital
