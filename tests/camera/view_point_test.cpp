// The base camera's construction, view point, yaw and pitch, projection and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/camera/camera_probes.h"
#include "tests/camera/math_expect.h"

namespace {

using camera_test::kPi;
using camera_test::LookAt;
using camera_test::MatrixNear;
using camera_test::VectorNear;
using recording::Platform;

class ViewPointTest : public FreshPlatform, public ::testing::Test {
 protected:
  // A new camera for each test, built before the test's body runs, so the body sees the state the
  // constructor left.
  BaseCameraProbe camera;
};

TEST_F(ViewPointTest, ConstructionLooksAlongZWithAQuarterPiProjection) {
  // An eye at the origin looking at (0, 0, 1) has axes equal to the world's, so its view is
  // exactly the identity.
  const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), identity, 0.0f));
  // Field of view pi/4, aspect 1, planes 1 and 1000, written out: 1/tan(pi/8) = 1 + sqrt 2.
  const float scale = 1.0f + std::sqrt(2.0f);
  // Depth is far / (far - near), and the last row holds -near * depth, which is simply -depth
  // because the near plane is at 1.
  const float depth = 1000.0f / 999.0f;
  const D3DXMATRIX projection(scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, depth, 1, 0, 0, -depth, 0);
  EXPECT_TRUE(MatrixNear(camera.ProjectionMatrix(), projection, 1e-6f));
  EXPECT_EQ(camera.yaw, 0.0f);
  EXPECT_EQ(camera.pitch, 0.0f);
  EXPECT_TRUE(VectorNear(camera.homeTargetPoint, {0, 0, 1}, 0.0f));
  // The rectangle begins at the limits of LONG, so it does not confine presses until a smaller one
  // is set.
  EXPECT_EQ(camera.pressRect.left, std::numeric_limits<LONG>::min());
  EXPECT_EQ(camera.pressRect.bottom, std::numeric_limits<LONG>::max());
}

// Uses no fixture, because the cursor must be placed before the camera is constructed. A negative
// x is valid on Windows for a screen left of the primary one.
TEST(BaseCameraConstruction, ReadsTheCursorPosition) {
  recording::ResetPlatform();
  Platform().cursor = {-40, 1300};
  BaseCameraProbe camera;
  EXPECT_EQ(camera.prevCursor.x, -40);
  EXPECT_EQ(camera.prevCursor.y, 1300);
}

struct AngleCase {
  const char* name;
  D3DXVECTOR3 eye, target;
  float yaw, pitch;
};

class YawPitchTest : public ViewPointTest, public ::testing::WithParamInterface<AngleCase> {};

// Yaw is the angle of the direction from +z toward +x: BackAndLeft looks along (-1, 0, -1), so
// atan2(-1, -1) = -3 pi / 4. Pitch compares the drop with the level distance: SceneHome falls 3
// over 6, so atan 0.5.
TEST_P(YawPitchTest, SetViewPointGivesTheAnglesOfTheViewingDirection) {
  const AngleCase& c = GetParam();
  camera.SetViewPoint(c.eye, c.target);
  EXPECT_NEAR(camera.yaw, c.yaw, 1e-6f);
  EXPECT_NEAR(camera.pitch, c.pitch, 1e-6f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(c.eye, c.target), 0.0f));
  EXPECT_TRUE(VectorNear(camera.homeEyePoint, c.eye, 0.0f));
  EXPECT_TRUE(VectorNear(camera.eyePoint, c.eye, 0.0f));
  EXPECT_TRUE(VectorNear(camera.homeTargetPoint, c.target, 0.0f));
  EXPECT_TRUE(VectorNear(camera.targetPoint, c.target, 0.0f));
}

// Pitch is positive when looking down.
INSTANTIATE_TEST_SUITE_P(
    Directions, YawPitchTest,
    ::testing::Values(AngleCase{"AlongZ", {0, 0, 0}, {0, 0, 5}, 0, 0},
                      AngleCase{"AlongX", {0, 0, 0}, {2, 0, 0}, kPi / 2, 0},
                      AngleCase{"BackAndLeft", {1, 0, 1}, {0, 0, 0}, -3 * kPi / 4, 0},
                      AngleCase{"SceneHome", {0, 3, -6}, {0, 0, 0}, 0, std::atan(0.5f)},
                      AngleCase{"UpAndRight", {0, 0, 0}, {1, 1, 0}, kPi / 2, -kPi / 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewPointTest, ResetViewGoesHomeThroughTheOverridableSetViewPoint) {
  camera.SetViewPoint({1, 2, 3}, {0, 1, 0});
  // Moves only the current eye. The home eye keeps (1, 2, 3), which is what the reset must bring
  // back.
  camera.eyePoint = {9, 9, 9};
  const int callsBefore = camera.viewPointCalls;
  camera.ResetView();
  // The count is compared with its earlier value because the SetViewPoint call above may already
  // have raised it. One more call shows that the reset goes through the probe's override.
  EXPECT_EQ(camera.viewPointCalls, callsBefore + 1);
  EXPECT_TRUE(VectorNear(camera.eyePoint, {1, 2, 3}, 0.0f));
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt({1, 2, 3}, {0, 1, 0}), 0.0f));
}

TEST_F(ViewPointTest, SetProjectionBuildsTheProjectionOfItsValues) {
  camera.SetProjection(kPi / 2, 2.0f, 0.5f, 10.5f);
  // 1/tan(pi/4) = 1; x scaled by the aspect; depth 10.5/10 = 1.05.
  const D3DXMATRIX projection(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.05f, 1, 0, 0, -0.525f, 0);
  EXPECT_TRUE(MatrixNear(camera.ProjectionMatrix(), projection, 1e-6f));
}

}  // namespace
