// Orbital names map to the right quantum numbers and back.
#include "orbital_names.h"

#include <gtest/gtest.h>

namespace orbital {
namespace {

// Table-driven checks run a parser from orbital names to (n, l, m) states, the reverse naming
// function, and a describer of impossible quantum numbers. Accepted names go to numbers and back
// to the same text, so the two directions are held to one convention. Bad names must give an empty
// optional, and a describer result of "" means the state is valid.
TEST(OrbitalNames, ParseToTheirQuantumNumbers) {
  const struct {
    const char* name;
    int n, l, m;
  } cases[] = {{"1s", 1, 0, 0},          {"2s", 2, 0, 0},           {"10s", 10, 0, 0},
               {"2p_x", 2, 1, 1},        {"2p_y", 2, 1, -1},        {"2p_z", 2, 1, 0},
               {"3d_z2", 3, 2, 0},       {"3d_xz", 3, 2, 1},        {"3d_yz", 3, 2, -1},
               {"3d_xy", 3, 2, -2},      {"3d_x2-y2", 3, 2, 2},     {"4f_z3", 4, 3, 0},
               {"4f_xz2", 4, 3, 1},      {"4f_yz2", 4, 3, -1},      {"4f_xyz", 4, 3, -2},
               {"4f_z(x2-y2)", 4, 3, 2}, {"4f_x(x2-3y2)", 4, 3, 3}, {"4f_y(3x2-y2)", 4, 3, -3},
               {"7d_xy", 7, 2, -2}};
  for (const auto& c : cases) {
    const std::optional<OrbitalState> state = ParseOrbitalName(c.name);
    // Stops the test on an empty optional, which the following lines would otherwise dereference.
    ASSERT_TRUE(state) << c.name;
    EXPECT_EQ(state->n, c.n) << c.name;
    EXPECT_EQ(state->l, c.l) << c.name;
    EXPECT_EQ(state->m, c.m) << c.name;
    EXPECT_EQ(OrbitalName(*state), c.name);
  }
}

TEST(OrbitalNames, RejectTextThatIsNoName) {
  for (const char* text :
       {"", "s", "2p", "2p_", "2p_w", "2px", "3d_z", "2s_x", "1g", "x1s", "1s ", "2P_x"})
    EXPECT_FALSE(ParseOrbitalName(text)) << "'" << text << "'";
}

TEST(OrbitalNames, EverySubshellUpToFHasOneNamePerM) {
  // l + 1 is the smallest n that admits l; for l = 3 the 4f subshell must list 2 * 3 + 1 = 7
  // names.
  for (int l = 0; l <= 3; ++l)
    EXPECT_EQ(OrbitalNamesOfSubshell(l + 1, l).size(), static_cast<std::size_t>(2 * l + 1));
  // States with l = 4 are valid but have no name, which is reported as empty text.
  EXPECT_EQ(OrbitalName({5, 4, 0}), "");
}

TEST(OrbitalState, ImpossibleQuantumNumbersAreExplained) {
  EXPECT_EQ(DescribeInvalidState({3, 2, -2}), "");
  EXPECT_EQ(DescribeInvalidState({maxPrincipalQuantumNumber, 0, 0}), "");
  EXPECT_EQ(DescribeInvalidState({2, 2, 0}), "l must be less than n (n=2, l=2, m=0)");
  EXPECT_EQ(DescribeInvalidState({3, 1, -2}), "|m| must not exceed l (n=3, l=1, m=-2)");
  EXPECT_EQ(DescribeInvalidState({0, 0, 0}), "n must be at least 1 (n=0, l=0, m=0)");
  EXPECT_EQ(DescribeInvalidState({3, -1, 0}), "l must not be negative (n=3, l=-1, m=0)");
  // One past the limit must give some message; its wording is left open here.
  EXPECT_NE(DescribeInvalidState({maxPrincipalQuantumNumber + 1, 0, 0}), "");
}

}  // namespace
}  // namespace orbital
