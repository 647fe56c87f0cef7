// The planes --slice takes, their picture's axes, and the texts it refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/orbital-render/surface/slice_plane.h"

namespace {

using Vector = std::array<double, 3>;

// Checks ParseSlicePlane against a table of accepted texts and a list of refused ones, and PointAt
// on one oblique plane. Each PlaneCase pairs a text with the unit normal, offset and picture axes
// it must give, compared within 1e-12.
struct PlaneCase {
  const char* text;
  Vector normal;
  double offset;
  Vector right;
  Vector up;
};

void PrintTo(const PlaneCase& c, std::ostream* out) { *out << c.text; }

class SlicePlaneTest : public ::testing::TestWithParam<PlaneCase> {};

void ExpectNear(const Vector& actual, const Vector& expected) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-12) << "axis " << axis;
}

TEST_P(SlicePlaneTest, HasItsNormalOffsetAndPictureAxes) {
  const PlaneCase& c = GetParam();
  std::string error;
  const std::optional<SlicePlane> plane = ParseSlicePlane(c.text, &error);
  ASSERT_TRUE(plane) << error;
  ExpectNear(plane->normal, c.normal);
  EXPECT_NEAR(plane->offset, c.offset, 1e-12);
  ExpectNear(plane->right, c.right);
  ExpectNear(plane->up, c.up);
}

const double h = std::sqrt(0.5);

// The components give only a direction, and the number is a distance along it, not divided by
// their length. So "0,0,-3=2" lies 2 along -z, which is expected as normal +z with offset -2.
INSTANTIATE_TEST_SUITE_P(
    Planes, SlicePlaneTest,
    ::testing::Values(PlaneCase{"z=0", {0, 0, 1}, 0, {1, 0, 0}, {0, 1, 0}},
                      PlaneCase{"x=0", {1, 0, 0}, 0, {0, 1, 0}, {0, 0, 1}},
                      PlaneCase{"y=1.5", {0, 1, 0}, 1.5, {1, 0, 0}, {0, 0, 1}},
                      PlaneCase{"z=-2", {0, 0, 1}, -2, {1, 0, 0}, {0, 1, 0}},
                      PlaneCase{"0,0,-3=2", {0, 0, 1}, -2, {1, 0, 0}, {0, 1, 0}},
                      // Up is z in the plane; right is up x normal.
                      PlaneCase{"1,1,0=0.5", {h, h, 0}, 0.5, {-h, h, 0}, {0, 0, 1}},
                      PlaneCase{" 1 , 0 , 1 = 0", {h, 0, h}, 0, {0, 1, 0}, {-h, 0, h}}));

// (1, 2, 2) has length 3, so the unit normal times the offset 3 puts the foot at (1, 2, 2) itself.
TEST(SlicePlane, PointsLieOnThePlaneAboutItsFoot) {
  std::string error;
  const SlicePlane plane = *ParseSlicePlane("1,2,2=3", &error);
  const Vector p = plane.PointAt(0.7, -1.1);
  EXPECT_NEAR(p[0] * plane.normal[0] + p[1] * plane.normal[1] + p[2] * plane.normal[2], 3, 1e-12);
  const Vector foot = plane.PointAt(0, 0);
  ExpectNear(foot, {1, 2, 2});
}

class RefusedPlaneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedPlaneTest, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_FALSE(ParseSlicePlane(GetParam(), &error));
  EXPECT_NE(error, "");
}

// "0,0,0=1" has no direction to normalize, and "x=1e9" is refused although it is a finite number.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedPlaneTest,
                         ::testing::Values("", "z", "z=", "w=0", "x=y", "z=0=1", "1,1=0", "1,1,1,1=0",
                                           "0,0,0=1", "x=nan", "x=inf", "1,a,0=0", "x=1e9"));

}  // namespace
