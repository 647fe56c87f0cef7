// The level takes the cells from the largest |psi| down until their probability reaches P,
// in whatever order the grid holds them.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/orbital-render/surface/enclosing_level.h"

namespace {

// |psi|^2 of 0.4, 0.3, 0.2 and 0.1 in cells of volume 1, shuffled.
const std::vector<float> kCells{std::sqrt(0.2f), std::sqrt(0.4f), std::sqrt(0.1f), std::sqrt(0.3f)};

struct LevelCase {
  double probability;
  float lastTaken;  // |psi|^2 of the cell that reaches P
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << "P " << c.probability; }

class EnclosingLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnclosingLevelTest, IsTheMagnitudeOfTheCellThatReachesP) {
  const std::optional<double> level = EnclosingLevel(kCells, 1.0, GetParam().probability);
  ASSERT_TRUE(level);
  EXPECT_FLOAT_EQ(float(*level), std::sqrt(GetParam().lastTaken));
}

INSTANTIATE_TEST_SUITE_P(Shares, EnclosingLevelTest,
                         ::testing::Values(LevelCase{0.1, 0.4f}, LevelCase{0.39, 0.4f}, LevelCase{0.5, 0.3f},
                                           LevelCase{0.85, 0.2f}, LevelCase{0.95, 0.1f}));

TEST(EnclosingLevel, CountsTheCellsVolume) {
  // Cells of volume 2 hold twice as much: 0.4 of the first cell alone is 0.8.
  EXPECT_FLOAT_EQ(float(*EnclosingLevel(kCells, 2.0, 0.75)), std::sqrt(0.4f));
}

TEST(EnclosingLevel, IsNoneWhenTheGridHoldsLessThanP) {
  EXPECT_FALSE(EnclosingLevel(kCells, 0.5, 0.6));
  EXPECT_FALSE(EnclosingLevel(std::vector<float>(10, 0.0f), 1.0, 0.5));
}

// Values a hair apart fall into one bin and are sorted there.
TEST(EnclosingLevel, SeparatesCloseValues) {
  std::vector<float> cells;
  for (int i = 0; i < 1000; ++i) cells.push_back(1.0f + i * 1e-6f);
  const double total = [&] {
    double sum = 0;
    for (const float m : cells) sum += double(m) * m;
    return sum;
  }();
  // The largest 100 of them.
  double largest = 0;
  for (int i = 900; i < 1000; ++i) largest += double(cells[i]) * cells[i];
  EXPECT_FLOAT_EQ(float(*EnclosingLevel(cells, 1.0 / total, largest / total)), cells[900]);
}

}  // namespace
