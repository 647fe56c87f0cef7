// The wave functions against their textbook closed forms, their normalisation, and exact
// zeros on the nodes.
#include "wave_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gauss_quadrature.h"
#include "orbital_names.h"
#include "portable_math.h"

namespace orbital {
namespace {

// One row of the radial table: a state's n and l with its R(r) written out. Each form is positive
// just outside r = 0, so a row fixes the sign convention as well as the size.
struct RadialCase {
  int n, l;
  std::function<double(double)> closedForm;
};

TEST(RadialWaveFunction, MatchesTheTextbookClosedForms) {
  const RadialCase cases[] = {
      {1, 0, [](double r) { return 2 * std::exp(-r); }},
      {2, 0, [](double r) { return (2 - r) * std::exp(-r / 2) / (2 * std::sqrt(2)); }},
      {2, 1, [](double r) { return r * std::exp(-r / 2) / (2 * std::sqrt(6)); }},
      {3, 0,
       [](double r) {
         return 2 * (27 - 18 * r + 2 * r * r) * std::exp(-r / 3) / (81 * std::sqrt(3));
       }},
      {3, 1, [](double r) { return 4 * (6 * r - r * r) * std::exp(-r / 3) / (81 * std::sqrt(6)); }},
      {3, 2, [](double r) { return 4 * r * r * std::exp(-r / 3) / (81 * std::sqrt(30)); }},
      {4, 3, [](double r) { return r * r * r * std::exp(-r / 4) / (768 * std::sqrt(35)); }}};
  for (const RadialCase& c : cases) {
    for (double r = 0.0; r < 30; r += 0.7) {
      const double expected = c.closedForm(r);
      // The bound is absolute where R is near zero, as around a node or far out, and partly
      // relative where R is large. At 1s, r = 0 the expected value is 2, which allows 3e-14.
      EXPECT_NEAR(RadialWaveFunction(c.n, c.l, r), expected, 1e-14 * (1 + std::abs(expected)))
          << "n=" << c.n << " l=" << c.l << " r=" << r;
    }
  }
}

// The integral of r^2 R^2: in rho = 2r/n it is e^(-rho) times a polynomial of degree 2n,
// which a Gauss-Laguerre rule with more than n nodes integrates exactly.
double RadialNorm(int n, int l) {
  // A rule of N nodes is exact up to degree 2N - 1, so n + 4 nodes reach 2n + 7, above the 2n
  // needed here.
  const QuadratureRule rule = GaussLaguerreRule(n + 4);
  double sum = 0.0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    const double rho = rule.nodes[i], r = n * rho / 2, radial = RadialWaveFunction(n, l, r);
    // The Laguerre weights already contain e^(-rho), so exp(rho) takes out the one that R^2
    // brings, and n / 2 is dr/drho. For 1s, r = rho / 2 and r^2 R^2 = rho^2 e^(-rho); the integral
    // of rho^2 e^(-rho) is 2, and half of that is 1.
    sum += rule.weights[i] * std::exp(rho) * r * r * radial * radial * n / 2;
  }
  return sum;
}

TEST(RadialWaveFunction, IsNormalisedForEveryNAndL) {
  for (int n = 1; n <= maxPrincipalQuantumNumber; ++n) {
    for (int l = 0; l < n; ++l)
      EXPECT_NEAR(RadialNorm(n, l), 1.0, 1e-13) << "n=" << n << " l=" << l;
  }
}

// One row of the angular table. The name is parsed for l and m, so a label tied to the wrong m
// fails just as a wrong formula does.
struct HarmonicCase {
  const char* name;
  std::function<double(double, double, double)> closedForm;  // on the unit sphere
};

TEST(RealSphericalHarmonic, EachNameIsTheChemistsOrbitalWithTheRightSignAndNormalisation) {
  const double p = 1 / std::sqrt(pi);
  const HarmonicCase cases[] = {
      {"1s", [=](double, double, double) { return p / 2; }},
      {"2p_x", [=](double x, double, double) { return std::sqrt(3.0 / 4) * p * x; }},
      {"2p_y", [=](double, double y, double) { return std::sqrt(3.0 / 4) * p * y; }},
      {"2p_z", [=](double, double, double z) { return std::sqrt(3.0 / 4) * p * z; }},
      {"3d_z2",
       [=](double, double, double z) { return std::sqrt(5.0 / 16) * p * (3 * z * z - 1); }},
      {"3d_xz", [=](double x, double, double z) { return std::sqrt(15.0 / 4) * p * x * z; }},
      {"3d_yz", [=](double, double y, double z) { return std::sqrt(15.0 / 4) * p * y * z; }},
      {"3d_xy", [=](double x, double y, double) { return std::sqrt(15.0 / 4) * p * x * y; }},
      {"3d_x2-y2",
       [=](double x, double y, double) { return std::sqrt(15.0 / 16) * p * (x * x - y * y); }},
      {"4f_z3",
       [=](double, double, double z) { return std::sqrt(7.0 / 16) * p * z * (5 * z * z - 3); }},
      {"4f_xz2",
       [=](double x, double, double z) { return std::sqrt(21.0 / 32) * p * x * (5 * z * z - 1); }},
      {"4f_yz2",
       [=](double, double y, double z) { return std::sqrt(21.0 / 32) * p * y * (5 * z * z - 1); }},
      {"4f_xyz",
       [=](double x, double y, double z) { return std::sqrt(105.0 / 4) * p * x * y * z; }},
      {"4f_z(x2-y2)", [=](double x, double y,
                          double z) { return std::sqrt(105.0 / 16) * p * z * (x * x - y * y); }},
      {"4f_x(x2-3y2)", [=](double x, double y,
                           double) { return std::sqrt(35.0 / 32) * p * x * (x * x - 3 * y * y); }},
      {"4f_y(3x2-y2)", [=](double x, double y, double) {
         return std::sqrt(35.0 / 32) * p * y * (3 * x * x - y * y);
       }}};
  // No component is zero and the signs are mixed, so a flipped x, y or z shows up. (1, 1, 1) lies
  // on the nodes of 3d_z2 and 3d_x2-y2, where the expected value vanishes up to rounding.
  const double directions[][3] = {
      {0.3, -0.5, 0.81}, {-0.7, 0.2, -0.1}, {0.05, 0.9, 0.4}, {1, 1, 1}};
  for (const HarmonicCase& c : cases) {
    const OrbitalState state = *ParseOrbitalName(c.name);
    for (const auto& d : directions) {
      const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      // Scaled by 2.5: the harmonic depends on the direction only.
      EXPECT_NEAR(RealSphericalHarmonic(state.l, state.m, 2.5 * d[0], 2.5 * d[1], 2.5 * d[2]),
                  c.closedForm(d[0] / length, d[1] / length, d[2] / length), 1e-14)
          << c.name;
    }
  }
}

TEST(RealSphericalHarmonic, IsNormalisedOverTheSphereForEveryLAndM) {
  for (int l = 0; l < maxPrincipalQuantumNumber; ++l) {
    // Exact for the polynomial in cos(theta) and the trigonometric polynomial in phi.
    const QuadratureRule rule = GaussLegendreRule(l + 1);
    // In phi the squared harmonic has frequencies up to 2l, and equally spaced samples integrate
    // it exactly once there are more than 2l of them.
    const int azimuthSteps = 2 * l + 2;
    for (int m = -l; m <= l; ++m) {
      double integral = 0.0;
      for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        // The Legendre nodes lie strictly between -1 and 1, so the root is real and no sample sits
        // on a pole.
        const double z = rule.nodes[i], s = std::sqrt(1 - z * z);
        for (int k = 0; k < azimuthSteps; ++k) {
          // The quarter-step shift changes nothing in the exact sum, but keeps the samples off the
          // x and y axes. For l = 0 the angles are 45 and 225 degrees.
          const double phi = 2 * pi * (k + 0.25) / azimuthSteps;
          const double y = RealSphericalHarmonic(l, m, s * std::cos(phi), s * std::sin(phi), z);
          // Integrating over z = cos(theta) absorbs the sin(theta) of the area element. For l = 0
          // the weights add up to 2 * 2 pi = 4 pi, and y * y is 1 / (4 pi), giving 1.
          integral += rule.weights[i] * (2 * pi / azimuthSteps) * y * y;
        }
      }
      EXPECT_NEAR(integral, 1.0, 1e-12) << "l=" << l << " m=" << m;
    }
  }
}

// The comparisons are exact on purpose: a tiny rounding residue would give a node a sign. The
// points cover the radial node of 2s at r = 2, the planes z = 0 and x = 0, and the diagonal x =
// -y.
TEST(WaveFunction, IsExactlyZeroOnNodesAndSignsSayZeroThere) {
  EXPECT_EQ(WaveFunction({2, 0, 0}, 2.0, 0.0, 0.0), 0.0);
  EXPECT_EQ(WaveFunction({2, 1, 0}, 1.0, -3.0, 0.0), 0.0);
  EXPECT_EQ(WaveFunction({3, 2, -2}, 0.0, 1.5, 0.7), 0.0);
  EXPECT_EQ(WaveFunction({3, 2, 2}, 1.5, -1.5, 0.2), 0.0);
  // The origin has no direction, yet a state with l > 0 must still give zero there, while 1s on
  // the next line must stay positive.
  EXPECT_EQ(WaveFunction({2, 1, 1}, 0.0, 0.0, 0.0), 0.0);
  EXPECT_GT(WaveFunction({1, 0, 0}, 0.0, 0.0, 0.0), 0.0);
  EXPECT_EQ(RadialSign(2, 0, 2.0), 0);
  EXPECT_EQ(RadialSign(2, 1, 0.0), 0);
  EXPECT_EQ(PolarSign(1, 0, 0.0), 0);
  // The last argument is cos(theta). At either pole sin(theta) is 0, and with it the factor for m
  // = 1 or -1.
  EXPECT_EQ(PolarSign(1, 1, 1.0), 0);
  EXPECT_EQ(PolarSign(1, -1, -1.0), 0);
}

TEST(WaveFunction, SignFactorsMultiplyToTheSignOfPsi) {
  // The 2s factor 2 - r is 0.1 here and -0.1 on the next line, so the sign must flip across the
  // node.
  EXPECT_EQ(RadialSign(2, 0, 1.9), 1);
  EXPECT_EQ(RadialSign(2, 0, 2.1), -1);
  EXPECT_EQ(PolarSign(2, 0, 0.9), 1);  // 3 cos^2 - 1 > 0 near the poles
  EXPECT_EQ(PolarSign(2, 0, 0.1), -1);
  EXPECT_EQ(PolarSign(3, 1, 0.2), -1);  // 5 cos^2 - 1 < 0 near the equator
}

// The superposition sampler decides with these portable factors: they must be the same
// functions as the reference ones, for every state the tool takes.
TEST(PortableFactors, AgreeWithTheReferenceRadialAndAngularFunctions) {
  for (int n = 1; n <= maxPrincipalQuantumNumber; ++n) {
    for (int l = 0; l < n; ++l) {
      const RadialFunction radial(n, l);
      for (double r = 0.0; r < 4.0 * n * n; r += 0.37 * n) {
        const double expected = RadialWaveFunction(n, l, r);
        // The bound is relative, so even the tiny values of the far tail must agree to about
        // twelve digits. The 1e-300 only leaves room where the expected value is 0, as at r = 0
        // for l > 0.
        EXPECT_NEAR(radial(r), expected, 1e-12 * std::abs(expected) + 1e-300)
            << "n=" << n << " l=" << l << " r=" << r;
      }
    }
  }
  for (int l = 0; l < maxPrincipalQuantumNumber; ++l) {
    for (int m = -l; m <= l; ++m) {
      const AngularFunction angular(l, m);
      for (double theta = 0.1; theta < pi; theta += 0.3) {
        for (double phi = 0.05; phi < 2 * pi; phi += 0.4) {
          const double x = std::sin(theta) * std::cos(phi), y = std::sin(theta) * std::sin(phi),
                       z = std::cos(theta);
          const double expected = RealSphericalHarmonic(l, m, x, y, z);
          // Unlike the radial check this one has an absolute part, because near an angular node
          // cancellation leaves few correct digits to compare relatively.
          EXPECT_NEAR(angular(x, y, z), expected, 1e-12 * (1 + std::abs(expected)))
              << "l=" << l << " m=" << m << " theta=" << theta << " phi=" << phi;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orbital
