// The math conventions (row vectors, left-handed, depth 0..1), checked against values
// worked out by hand from the defining formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/d3dx10/d3dx_math.h"

namespace {

// Absolute tolerance per component, not a relative one. The values compared with it are small, at
// most about 6.7 (the square root of 45), so float rounding stays well inside it.
constexpr float kTolerance = 1e-5f;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// The point comes in by value and serves as both input and output, so the call must allow the two
// to be the same. D3DXVec3TransformCoord divides by w, which lets the perspective test read the
// finished depth straight from z.
D3DXVECTOR3 Transform(D3DXVECTOR3 point, const D3DXMATRIX& m) {
  D3DXVec3TransformCoord(&point, &point, &m);
  return point;
}

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A failure prints the row and the column as two digits: "12" means row 1, column 2, both counted
// from 0.
void ExpectIdentity(const D3DXMATRIX& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m(i, j), i == j ? 1.0f : 0.0f, kTolerance) << i << j;
}

// The axis must have unit length, because it is only scaled by the sine of half the angle and not
// normalized. A quarter turn about y gives (0, 0.7071, 0, 0.7071).
D3DXQUATERNION AxisAngle(D3DXVECTOR3 axis, float angle) {
  const float s = std::sin(angle / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

// Up is fixed at +y, so an eye straight above or below its target gives a view direction parallel
// to up, which the degenerate cases below rely on.
D3DXMATRIX LookAt(D3DXVECTOR3 eye, D3DXVECTOR3 target) {
  const D3DXVECTOR3 up(0, 1, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  return view;
}

}  // namespace

TEST(LookAt, PutsTheEyeAtTheOriginAndTheTargetAlongPlusZ) {
  // The eye is 3 up and 6 back from the target, so the target must appear at depth sqrt(3 * 3 + 6
  // * 6) = sqrt(45), about 6.708, with x and y at zero.
  const D3DXMATRIX view = LookAt({0, 3, -6}, {0, 0, 0});
  ExpectNear(Transform({0, 3, -6}, view), {0, 0, 0});
  ExpectNear(Transform({0, 0, 0}, view), {0, 0, std::sqrt(45.0f)});
}

TEST(LookAt, IsLeftHandedWithPlusXToTheRightAndPlusYUp) {
  // From five units back along -z, points in the plane z = 0 have view depth 5, while their x and
  // y pass through with the same sign.
  const D3DXMATRIX view = LookAt({0, 0, -5}, {0, 0, 0});
  ExpectNear(Transform({1, 0, 0}, view), {1, 0, 5});
  ExpectNear(Transform({0, 1, 0}, view), {0, 1, 5});
}

// The rotation part of a view stays a rotation when the view has no direction, or when
// up lies along it: unit axes at right angles with x cross y = z, as in every view.
TEST(LookAt, IsARotationForAnEyeOnTheTargetOrStraightAboveOrBelowIt) {
  const struct {
    const char* name;
    D3DXVECTOR3 eye, target;
  } cases[] = {{"on the target", {1, 2, 3}, {1, 2, 3}},
               {"straight above", {0, 5, 0}, {0, 0, 0}},
               {"straight below", {0, -5, 0}, {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const D3DXMATRIX view = LookAt(c.eye, c.target);
    // For a rotation the transpose is the inverse, so one product with the transpose checks unit
    // lengths and right angles together. Only the upper 3x3 part is swapped here; the copy still
    // carries the view's translation row.
    D3DXMATRIX transposed = view;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) transposed(i, j) = view(j, i);
    // The translation is cleared in both factors, as otherwise it would show up in the last row of
    // the product and hide whether the 3x3 part is a rotation.
    transposed._41 = transposed._42 = transposed._43 = 0;
    D3DXMATRIX rotation = view;
    rotation._41 = rotation._42 = rotation._43 = 0;
    ExpectIdentity(rotation * transposed);
    // With row vectors the view's axes stand in the columns of the matrix, so x is _11, _21, _31
    // and not the first row.
    const D3DXVECTOR3 x(view._11, view._21, view._31), y(view._12, view._22, view._32),
        z(view._13, view._23, view._33);
    D3DXVECTOR3 xCrossY;
    // The product with the transpose would also be the identity for a mirrored set of axes. The
    // cross product tells the two apart: a mirror would give -z.
    D3DXVec3Cross(&xCrossY, &x, &y);
    ExpectNear(xCrossY, z);
    ExpectNear(Transform(c.eye, view), {0, 0, 0});
  }
  // With no direction at all the view looks along +z, as the level start view does.
  ExpectIdentity(LookAt({0, 0, 0}, {0, 0, 0}));
}

TEST(Perspective, MapsTheNearPlaneToDepthZeroAndTheFarPlaneToOne) {
  D3DXMATRIX projection;
  // The y scale is cot(45 degrees) = 1, the x scale 1 / 2, and depth is (z - 1) * 10 / 9 divided
  // by z. The point (6, 3, 3) therefore gives x = 6 / 2 / 3 = 1, y = 3 / 3 = 1 and a depth of 20 /
  // 27, about 0.741.
  D3DXMatrixPerspectiveFovLH(&projection, kQuarterTurn, 2.0f, 1.0f, 10.0f);
  EXPECT_NEAR(Transform({0, 0, 1}, projection).z, 0.0f, kTolerance);
  EXPECT_NEAR(Transform({0, 0, 10}, projection).z, 1.0f, kTolerance);
  // A 90-degree field of view reaches y = z at the top edge; x is squeezed by the aspect.
  ExpectNear(Transform({6, 3, 3}, projection), {1, 1, (3 - 1) * 10.0f / 9 / 3});
}

TEST(RotationY, TakesPlusXToMinusZ) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationY(&rotation, kQuarterTurn);
  // With row vectors +x goes to (cos, 0, -sin) and +z to (sin, 0, cos), which at a quarter turn
  // are -z and +x.
  ExpectNear(Transform({1, 0, 0}, rotation), {0, 0, -1});
  ExpectNear(Transform({0, 0, 1}, rotation), {1, 0, 0});
}

TEST(Multiply, AppliesTheLeftFactorFirst) {
  D3DXMATRIX translation, rotation, product;
  D3DXMatrixTranslation(&translation, 1, 0, 0);
  D3DXMatrixRotationY(&rotation, kQuarterTurn);
  // The origin is first moved to (1, 0, 0) and then turned to (0, 0, -1). In the opposite order
  // below, the rotation leaves the origin in place and the shift alone remains.
  D3DXMatrixMultiply(&product, &translation, &rotation);
  ExpectNear(Transform({0, 0, 0}, product), {0, 0, -1});
  D3DXMatrixMultiply(&product, &rotation, &translation);
  ExpectNear(Transform({0, 0, 0}, product), {1, 0, 0});
}

TEST(Multiply, AllowsTheOutputToBeAnInput) {
  D3DXMATRIX a, b, expected;
  D3DXMatrixRotationY(&a, 0.3f);
  D3DXMatrixTranslation(&b, 1, 2, 3);
  // The expected product has to be taken first, since the next call overwrites a.
  D3DXMatrixMultiply(&expected, &a, &b);
  D3DXMatrixMultiply(&a, &a, &b);
  // Both calls do the same arithmetic on the same inputs, so the comparison is exact. Writing
  // elements into the output while the left factor is still being read would show here.
  EXPECT_EQ(a, expected);
}

TEST(Inverse, UndoesRotationsAndLookAtMatrices) {
  D3DXMATRIX rotation, translation;
  D3DXMatrixRotationY(&rotation, 0.7f);
  D3DXMatrixTranslation(&translation, 4, -2, 9);
  const D3DXMATRIX cases[] = {rotation, rotation * translation, LookAt({0, 3, -6}, {0, 0, 0}),
                              LookAt({2, -1, 7}, {0.5f, 1, -3})};
  for (const D3DXMATRIX& m : cases) {
    D3DXMATRIX inverse;
    // The determinant is optional and passed as null. The assertion stops the test on failure,
    // before an unfilled inverse is used.
    ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &m), nullptr);
    ExpectIdentity(inverse * m);
  }
}

TEST(Inverse, ReturnsNullForASingularMatrixAndLeavesTheOutputAlone) {
  D3DXMATRIX singular;
  D3DXMatrixIdentity(&singular);
  // A zero on the diagonal of the identity makes the determinant 1 * 0 * 1 * 1 = 0.
  singular._22 = 0;
  D3DXMATRIX out;
  D3DXMatrixTranslation(&out, 1, 2, 3);
  const D3DXMATRIX before = out;
  // Starting at -1 shows that the determinant is written even when there is no inverse to return.
  float determinant = -1;
  EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &singular), nullptr);
  EXPECT_EQ(determinant, 0.0f);
  // The output was filled with a translation beforehand, so a partly written result would differ
  // from the copy.
  EXPECT_EQ(out, before);
}

TEST(Quaternion, ToMatrixMatchesTheAxisRotation) {
  D3DXMATRIX fromQuaternion, rotationY;
  const D3DXQUATERNION q = AxisAngle({0, 1, 0}, kQuarterTurn);
  D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
  D3DXMatrixRotationY(&rotationY, kQuarterTurn);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(fromQuaternion(i, j), rotationY(i, j), kTolerance);
}

TEST(Quaternion, RoundTripsThroughAMatrix) {
  // Angles near a half turn about each axis reach every branch of the conversion.
  const D3DXQUATERNION cases[] = {
      AxisAngle({0, 1, 0}, 0.4f),          AxisAngle({1, 0, 0}, 3.1f),
      AxisAngle({0, 1, 0}, 3.1f),          AxisAngle({0, 0, 1}, 3.1f),
      AxisAngle({0.6f, 0, 0.8f}, -2.0f),   D3DXQUATERNION(0, 0, 0, 1),
  };
  // At 3.1 radians w is cos(1.55), about 0.02, so the component along the axis is by far the
  // largest. The trace of the matrix is then near -1, and w alone is a poor base for the
  // conversion.
  for (const D3DXQUATERNION& q : cases) {
    D3DXMATRIX m;
    D3DXQUATERNION back;
    D3DXMatrixRotationQuaternion(&m, &q);
    D3DXQuaternionRotationMatrix(&back, &m);
    // A quaternion and its negative are the same rotation, and the conversion may return either. A
    // negative dot product means the opposite one came back, so its sign is flipped before the
    // components are compared.
    const float sign = (back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z) < 0 ? -1.f : 1.f;
    EXPECT_NEAR(back.x * sign, q.x, kTolerance);
    EXPECT_NEAR(back.y * sign, q.y, kTolerance);
    EXPECT_NEAR(back.z * sign, q.z, kTolerance);
    EXPECT_NEAR(back.w * sign, q.w, kTolerance);
  }
}

TEST(Quaternion, OfALookAtMatrixRotatesLikeIt) {
  const D3DXMATRIX view = LookAt({0, 3, -6}, {0, 0, 0});
  D3DXQUATERNION q;
  D3DXMATRIX rotation;
  D3DXQuaternionRotationMatrix(&q, &view);
  D3DXMatrixRotationQuaternion(&rotation, &q);
  // Subtracting the transformed origin takes out the view's translation and leaves the turned
  // axis, which is what the quaternion can reproduce.
  ExpectNear(Transform({0, 0, 1}, rotation), Transform({0, 0, 1}, view) - Transform({0, 0, 0}, view));
}

TEST(Quaternion, MultiplyRotatesByTheFirstThenTheSecond) {
  const D3DXQUATERNION aboutY = AxisAngle({0, 1, 0}, kQuarterTurn);
  const D3DXQUATERNION aboutX = AxisAngle({1, 0, 0}, kQuarterTurn);
  D3DXQUATERNION product;
  D3DXQuaternionMultiply(&product, &aboutY, &aboutX);
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &product);
  // +x turns to -z about Y, and -z turns to +y about X.
  ExpectNear(Transform({1, 0, 0}, m), {0, 1, 0});
}

struct NormalizeCase {
  const char* name;
  D3DXVECTOR3 v, expected;
};

// Squares of components beyond about 1.8e19 overflow and below about 1e-19 underflow; the
// direction must not depend on that.
TEST(Vector, NormalizeGivesTheDirectionAtEveryLengthAndZeroForZero) {
  constexpr float kGreatest = std::numeric_limits<float>::max();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();
  const float kHalfRoot = std::sqrt(0.5f);
  // In the wheel case the components are in the ratio -1 to 2, so the length is sqrt(5) times the
  // smaller one. In the tiny case 3e-25 squared is 9e-50, which a float rounds to zero. With
  // infinite components the finite 5 counts as nothing and the two infinities as equal, hence the
  // square root of one half for each.
  const NormalizeCase cases[] = {
      {"zero", {0, 0, 0}, {0, 0, 0}},
      {"ordinary", {3, 0, 4}, {0.6f, 0, 0.8f}},
      {"wheel notches out", {0, -1.9e19f, 3.8e19f}, D3DXVECTOR3(0, -1, 2) / std::sqrt(5.0f)},
      {"greatest floats", {kGreatest, 0, -kGreatest}, {kHalfRoot, 0, -kHalfRoot}},
      {"tiny", {3e-25f, 0, 4e-25f}, {0.6f, 0, 0.8f}},
      {"subnormal", {0, kSmallestSubnormal, 0}, {0, 1, 0}},
      {"infinite", {kInfinity, 5, -kInfinity}, {kHalfRoot, 0, -kHalfRoot}},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXVECTOR3 v = c.v;
    D3DXVec3Normalize(&v, &v);
    ExpectNear(v, c.expected);
  }
  // An ordinary length is the plain quotient, to the last bit.
  D3DXVECTOR3 ordinary(3, 0, 4);
  D3DXVec3Normalize(&ordinary, &ordinary);
  // 3 / 5 and 4 / 5 round to exactly 0.6f and 0.8f. Multiplying by a rounded 1 / 5 could miss the
  // last bit, so the comparison is exact.
  EXPECT_EQ(ordinary, D3DXVECTOR3(0.6f, 0, 0.8f));
}

TEST(Vector, NormalizeLeavesANaNVisible) {
  D3DXVECTOR3 v(std::nanf(""), 1, 0);
  D3DXVec3Normalize(&v, &v);
  // One NaN component must spread to the other two, whose inputs were the ordinary numbers 1 and
  // 0, rather than be turned into the zero vector.
  EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z));
}

TEST(Vector, CrossIsRightHandedOnComponents) {
  const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
  D3DXVECTOR3 z;
  D3DXVec3Cross(&z, &x, &y);
  EXPECT_EQ(z, D3DXVECTOR3(0, 0, 1));
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&x, &y), 0.0f);
  const D3DXVECTOR3 v(3, 4, 12);
  // sqrt(9 + 16 + 144) = sqrt(169) = 13.
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 13.0f);
}
