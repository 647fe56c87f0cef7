// The Gauss rules integrate every monomial up to degree 2 count - 1 exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "gauss_quadrature.h"
#include "orthogonal_polynomials.h"

namespace orbital {
namespace {

// Each rule is applied to powers of x as a weighted sum over its nodes and compared with the known
// integral, for 1 to 17 nodes. Powers stop at 2 * count - 1, the highest degree such a rule
// integrates exactly.
double Apply(const QuadratureRule& rule, int power) {
  double sum = 0.0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i)
    sum += rule.weights[i] * std::pow(rule.nodes[i], power);
  return sum;
}

TEST(GaussLaguerreRule, IntegratesPowersTimesExpExactly) {
  for (int count = 1; count <= 17; ++count) {
    const QuadratureRule rule = GaussLaguerreRule(count);
    ASSERT_EQ(rule.nodes.size(), static_cast<std::size_t>(count));
    for (int power = 0; power < 2 * count; ++power) {
      const double exact = Factorial(power);  // integral of x^k e^-x
      // The tolerance is relative because the integrals grow up to 33!, about 8.7e36.
      EXPECT_NEAR(Apply(rule, power), exact, 1e-13 * exact)
          << "count=" << count << " power=" << power;
    }
    for (const double weight : rule.weights) EXPECT_GT(weight, 0.0);
  }
}

TEST(GaussLegendreRule, IntegratesPowersOverTheIntervalExactly) {
  for (int count = 1; count <= 17; ++count) {
    const QuadratureRule rule = GaussLegendreRule(count);
    for (int power = 0; power < 2 * count; ++power) {
      // Odd powers cancel over [-1, 1]; x^2 gives 2 / 3. The zeros are why the tolerance here is
      // absolute.
      const double exact = power % 2 == 1 ? 0.0 : 2.0 / (power + 1);
      EXPECT_NEAR(Apply(rule, power), exact, 1e-14) << "count=" << count << " power=" << power;
    }
    // The nodes must come in strictly increasing order, which also rules out duplicates.
    for (std::size_t i = 1; i < rule.nodes.size(); ++i) EXPECT_LT(rule.nodes[i - 1], rule.nodes[i]);
  }
}

}  // namespace
}  // namespace orbital
