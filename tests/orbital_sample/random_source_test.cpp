// The generator is xoshiro256** seeded by SplitMix64, bit for bit, and its conversions
// stay inside their ranges without bias.
#include "random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbital {
namespace {

// A seeded generator is checked in two ways: its raw 64-bit output against fixed reference values,
// and its conversions to reals and bounded integers by counting draws into bins. The counts are
// judged by a chi-squared sum, with seeds fixed so that the outcome repeats.
TEST(RandomSource, ProducesTheReferenceSequenceOfXoshiro256StarStar) {
  // From an independent implementation of both algorithms.
  const struct {
    std::uint64_t seed;
    std::uint64_t first[3];
  } cases[] = {{0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0}},
               {1, {0xb3f2af6d0fc710c5, 0x853b559647364cea, 0x92f89756082a4514}},
               {12345, {0xbe6a36374160d49b, 0x214aaa0637a688c6, 0xf69d16de9954d388}}};
  for (const auto& c : cases) {
    RandomSource random(c.seed);
    for (const std::uint64_t expected : c.first) EXPECT_EQ(random.NextBits(), expected) << c.seed;
  }
}

TEST(RandomSource, UniformNumbersAreStrictlyInsideTheUnitIntervalAndFlat) {
  RandomSource random(3);
  constexpr int bins = 10, draws = 100000;
  std::vector<int> counts(bins);
  for (int i = 0; i < draws; ++i) {
    const double u = random.NextUniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    // A draw of 0.37 lands in bin 3. The assertion that u is below 1 also keeps the index inside
    // the vector.
    ++counts[static_cast<int>(u * bins)];
  }
  // About 10000 draws are expected per bin; a bin that is off by 100 adds 100 * 100 / 10000 = 1 to
  // the sum.
  double chiSquared = 0.0;
  for (const int count : counts)
    chiSquared += (count - draws / bins) * (count - draws / bins) / (draws / bins * 1.0);
  EXPECT_LT(chiSquared, 27.9);  // 9 degrees of freedom, 0.001
}

TEST(RandomSource, IntegersBelowABoundCoverEveryValueEvenly) {
  RandomSource random(4);
  constexpr std::uint64_t bound = 6;
  constexpr int draws = 60000;
  std::vector<int> counts(bound);
  for (int i = 0; i < draws; ++i) {
    const std::uint64_t value = random.NextBelow(bound);
    // Must stop the test before the value is used as an index.
    ASSERT_LT(value, bound);
    ++counts[value];
  }
  double chiSquared = 0.0;
  for (const int count : counts) chiSquared += (count - 10000.0) * (count - 10000.0) / 10000.0;
  EXPECT_LT(chiSquared, 20.5);  // 5 degrees of freedom, 0.001
  // With a bound of 1 the sole possible result is 0.
  EXPECT_EQ(RandomSource(9).NextBelow(1), 0u);
}

}  // namespace
}  // namespace orbital
