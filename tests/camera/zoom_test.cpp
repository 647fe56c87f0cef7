// The model-viewer camera's wheel zoom and its distance limits.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/camera/scene_camera.h"

namespace {

using camera_test::kHomeDistance;
using camera_test::kHomeEye;
using camera_test::kHomeTarget;
using camera_test::SceneCameraTest;
using camera_test::Send;
using camera_test::VectorNear;
using camera_test::Wheel;

constexpr float kGreatestFloat = std::numeric_limits<float>::max();

// Wheel messages in wheel units (120 a notch), grouped by the update that follows them.
struct ZoomCase {
  const char* name;
  // Each inner list is sent whole before one Advance, so the grouping decides whether notches are
  // added or multiplied.
  std::vector<std::vector<int>> unitsPerUpdate;
  float distanceFactor;
};

class ZoomTest : public SceneCameraTest, public ::testing::WithParamInterface<ZoomCase> {};

// Notches within one update are summed first: two give 1 - 0.1 * 2 = 0.8. Spread over two updates
// they compound: 0.9 * 0.9 = 0.81. For the same reason one back and one forward in separate
// updates end at 1.1 * 0.9 = 0.99, not at 1.
TEST_P(ZoomTest, EachUpdateScalesTheDistanceByATenthPerNotchOfItsWheelTotal) {
  for (const std::vector<int>& messages : GetParam().unitsPerUpdate) {
    // The wheel's motion travels in the high word of wParam as a signed 16-bit value, so negative
    // units survive the packing.
    for (int units : messages) Send(camera, WM_MOUSEWHEEL, MAKEWPARAM(0, units));
    camera.Advance(0.016f);
  }
  const float expected = kHomeDistance * GetParam().distanceFactor;
  EXPECT_NEAR(camera.distance, expected, 2e-6f * expected);
  EXPECT_NEAR(EyeDistance(), expected, 1e-5f * expected);
  // The eye moves along its line toward the target.
  EXPECT_TRUE(VectorNear(camera.eyePoint, kHomeEye * GetParam().distanceFactor, 1e-5f));
  // The update must clear the total, or the next one would apply the same motion again.
  EXPECT_EQ(camera.wheelTotal, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Notches, ZoomTest,
    ::testing::Values(ZoomCase{"OneForward", {{120}}, 0.9f}, ZoomCase{"OneBack", {{-120}}, 1.1f},
                      ZoomCase{"TwoInOneUpdate", {{120, 120}}, 0.8f},
                      ZoomCase{"OneEachInTwoUpdates", {{120}, {120}}, 0.81f},
                      ZoomCase{"ForwardAndBackInOneUpdate", {{120, -120}}, 1.0f},
                      ZoomCase{"BackThenForward", {{-120}, {120}}, 0.99f},
                      ZoomCase{"HalfNotchOfAFineWheel", {{60}}, 0.95f},
                      ZoomCase{"FineStepsAddUp", {{30, 30, 30, 30}}, 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneCameraTest, NineteenNotchesForwardStopAtTheLowerLimit) {
  for (int notch = 1; notch <= 18; ++notch) {
    Wheel(camera, 1);
    camera.Advance(0.016f);
  }
  EXPECT_GT(camera.distance, 1.0f);  // 0.9^18 of sqrt 45 is still about 1.0066
  Wheel(camera, 1);
  camera.Advance(0.016f);
  // The nineteenth notch would give about 0.906, so the lower limit of 1 takes over. The
  // comparison is exact because the limit itself is stored.
  EXPECT_EQ(camera.distance, 1.0f);
  EXPECT_NEAR(EyeDistance(), 1.0f, 1e-6f);
  Wheel(camera, 1);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, 1.0f);
}

TEST_F(SceneCameraTest, NotchesBackStopAtTheGreatestFloatNeverInfinity) {
  camera.distance = 1e30f;
  Wheel(camera, -1);
  camera.Advance(0.016f);
  EXPECT_NEAR(camera.distance, 1.1e30f, 1e24f);
  // One notch back from here gives 1.1 / 1.05, about 1.048 times the greatest float, which
  // overflows to infinity before the upper limit brings it back. The next notch starts from the
  // limit and overflows again.
  camera.distance = kGreatestFloat / 1.05f;
  Wheel(camera, -1);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, kGreatestFloat);
  Wheel(camera, -1);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, kGreatestFloat);
}

// 446 notches back put the eye 1.9e19 away, where the squares of its coordinates overflow:
// the view still looks the home way.
TEST_F(SceneCameraTest, FarOutTheViewKeepsItsDirection) {
  camera.Advance(0.016f);
  const D3DXMATRIX home = camera.ViewMatrix();
  for (int notch = 1; notch <= 446; ++notch) {
    Wheel(camera, -1);
    camera.Advance(0.016f);
  }
  // Makes sure the zoom went far enough for the check to mean something. Squared distances
  // overflow beyond about 1.84e19, the root of the greatest float, and the loop ends near 1.94e19.
  ASSERT_GT(camera.distance, 1.8e19f);
  const D3DXMATRIX& far = camera.ViewMatrix();
  // Only the 3 by 3 rotation is compared, since the translation grows with the distance.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(far(i, j), home(i, j), 1e-6f) << i << j;
}

// The limits are crossed on purpose. One notch gives about 6.04; the upper limit cuts it to 2 and
// the lower one then raises it to 4. The other order would end at 2.
TEST_F(SceneCameraTest, TheUpperLimitIsAppliedBeforeTheLowerOne) {
  camera.minDistance = 4.0f;
  camera.maxDistance = 2.0f;
  Wheel(camera, 1);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, 4.0f);
}

// The parameter is the mask given to the zoom role. Zoom works only when it is exactly
// ButtonMaskWheel: even the wheel combined with another button turns it off.
class ZoomOffTest : public SceneCameraTest, public ::testing::WithParamInterface<INT> {};

TEST_P(ZoomOffTest, TheWheelChangesNothingAndItsMotionIsDiscarded) {
  camera.SetMouseButtonRoles(ButtonMaskMiddle, GetParam(), ButtonMaskLeft);
  Wheel(camera, 3);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, kHomeDistance);
  EXPECT_EQ(camera.wheelTotal, 0);

  camera.SetMouseButtonRoles(ButtonMaskMiddle, ButtonMaskWheel, ButtonMaskLeft);
  // Asks for an update now that zoom is on again. Had the three notches been kept, the distance
  // would drop to 0.7 of the home distance here.
  camera_test::SendAt(camera, WM_MOUSEMOVE, 10, 10);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, kHomeDistance);
}

INSTANTIATE_TEST_SUITE_P(Roles, ZoomOffTest,
                         ::testing::Values(0, ButtonMaskLeft, ButtonMaskMiddle,
                                           ButtonMaskWheel | ButtonMaskRight));

// Limits of one's own have to be set after SetViewPoint, because each call puts them back to 1 and
// the greatest float.
TEST_F(SceneCameraTest, SetViewPointResetsTheDistanceLimits) {
  camera.minDistance = 3.0f;
  camera.maxDistance = 4.0f;
  camera.SetViewPoint(kHomeEye, kHomeTarget);
  EXPECT_EQ(camera.minDistance, 1.0f);
  EXPECT_EQ(camera.maxDistance, kGreatestFloat);
  EXPECT_FLOAT_EQ(camera.distance, kHomeDistance);
  EXPECT_FLOAT_EQ(camera.homeDistance, kHomeDistance);
}

TEST_F(SceneCameraTest, AnEyeCloserThanOneIsMovedOutToOneAtTheNextUpdate) {
  camera.SetViewPoint({0, 0, -0.5f}, {0, 0, 0});
  // SetViewPoint stores the distance as given. The lower limit is applied in the update, even when
  // the wheel has not moved.
  EXPECT_EQ(camera.distance, 0.5f);
  camera.Advance(0.016f);
  EXPECT_EQ(camera.distance, 1.0f);
  EXPECT_TRUE(VectorNear(camera.eyePoint, {0, 0, -1}, 1e-6f));
  EXPECT_NEAR(EyeDistance(), 1.0f, 1e-6f);
}

}  // namespace
