// The model-viewer camera's view: the first update, the camera drag, the model drag, the
// press rectangle, capture loss and the Home key.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/win32/virtual_keys.h"
#include "tests/camera/scene_camera.h"

namespace {

using camera_test::CaptureTakenBy;
using camera_test::Degrees;
using camera_test::DragWith;
using camera_test::HomeViewTurnedRight;
using camera_test::KeyDown;
using camera_test::KeyUp;
using camera_test::kHomeAhead;
using camera_test::kHomeDistance;
using camera_test::kHomeEye;
using camera_test::kHomeRight;
using camera_test::kHomeTarget;
using camera_test::kHomeUp;
using camera_test::LookAt;
using camera_test::MatrixNear;
using camera_test::SceneCameraTest;
using camera_test::Send;
using camera_test::SendAt;
using camera_test::TransformDirection;
using camera_test::VectorNear;
using recording::Platform;

// Feeds two suites: FirstUpdateTest, whose view points have a well-defined look-at, and
// DegenerateViewPointTest, whose view points do not.
struct ViewCase {
  const char* name;
  D3DXVECTOR3 eye, target;
};

class FirstUpdateTest : public SceneCameraTest, public ::testing::WithParamInterface<ViewCase> {};

// Compares the view before and after the first update. SetViewPoint must store the look-at itself,
// hence the zero tolerance. The update then rebuilds the view from the camera's own state, which
// costs a little rounding, hence 2e-5.
TEST_P(FirstUpdateTest, RebuildsTheViewThatSetViewPointGave) {
  const ViewCase& c = GetParam();
  camera.SetViewPoint(c.eye, c.target);
  const D3DXMATRIX expected = LookAt(c.eye, c.target);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), expected, 0.0f));
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), expected, 2e-5f));
  EXPECT_TRUE(VectorNear(camera.eyePoint, c.eye, 2e-5f));
}

INSTANTIATE_TEST_SUITE_P(ViewPoints, FirstUpdateTest,
                         ::testing::Values(ViewCase{"SceneHome", kHomeEye, kHomeTarget},
                                           ViewCase{"AlongZ", {0, 0, -1}, {0, 0, 0}},
                                           ViewCase{
                                               "FromBehindAndBelow", {2, -1, 3}, {-1, 0.5f, 0}},
                                           ViewCase{"AlongMinusX", {4, 0, 0}, {0, 0, 0}},
                                           ViewCase{"SteeplyDown", {0.5f, 10, -1}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kept apart from FirstUpdateTest because these view points give no usable look-at to compare
// with. The checks use quantities that still have a meaning here: the length of the orientation
// and the distance of the eye.
class DegenerateViewPointTest : public SceneCameraTest,
                                public ::testing::WithParamInterface<ViewCase> {};

// A look-at with no direction, or with up along it, still gives a unit orientation, so an
// orbit keeps the eye's distance.
TEST_P(DegenerateViewPointTest, GivesAUnitOrientationAndOrbitingKeepsTheDistance) {
  const ViewCase& c = GetParam();
  camera.SetViewPoint(c.eye, c.target);
  const D3DXQUATERNION q = camera.cameraBall.Orientation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
  camera.Advance(0.016f);
  const D3DXVECTOR3 toTarget = c.target - c.eye;
  const float distance = EyeDistance();
  // The update holds the eye at least 1 from the target. EyeOnTheTarget has length 0 and so ends
  // at distance 1, while StraightAbove and StraightBelow keep their 5.
  EXPECT_NEAR(distance, std::fmax(1.0f, D3DXVec3Length(&toTarget)), 1e-5f);
  DragSixtyDegrees();
  camera.Advance(0.016f);
  // An orientation that was not of unit length would scale the eye's offset as well as turn it, so
  // the distance after a drag would show it.
  EXPECT_NEAR(EyeDistance(), distance, 1e-5f * distance);
}

INSTANTIATE_TEST_SUITE_P(ViewPoints, DegenerateViewPointTest,
                         ::testing::Values(ViewCase{"EyeOnTheTarget", {1, 2, 3}, {1, 2, 3}},
                                           ViewCase{"StraightAbove", {0, 5, 0}, {0, 0, 0}},
                                           ViewCase{"StraightBelow", {0, -5, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball's radius is 0.9 of the half width, 0.9 * 320 = 288 pixels. A drag of 144 pixels from
// the centre reaches 144 / 288 = 0.5 on the ball, and the turn is twice the arc: 2 asin 0.5 = 60
// degrees.
TEST_F(SceneCameraTest, LeftDragOf144PixelsTurnsTheCameraSixtyDegreesAboutItsVerticalAxis) {
  DragSixtyDegrees();
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
  // The press captures the mouse for the window, and with no release sent the capture is still
  // held after the update.
  EXPECT_EQ(Platform().capture, recording::kMainWindow);
}

// Windows sends the double-click message in place of the second button-down of a quick pair. If it
// did not start a drag, a press soon after a click would turn nothing.
TEST_F(SceneCameraTest, DoubleClickDragsLikeAPress) {
  DragSixtyDegrees(WM_LBUTTONDBLCLK);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
}

// The second press starts again at the centre, so its drag alone is worth 60 degrees. The total of
// 120 shows that a new press builds on the orientation reached before it instead of starting over.
TEST_F(SceneCameraTest, DragsAccumulateAcrossReleases) {
  DragSixtyDegrees();
  SendAt(camera, WM_LBUTTONUP, 464, 240);
  DragSixtyDegrees();
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(120)), 1e-5f));
}

TEST_F(SceneCameraTest, MovingAfterTheReleaseTurnsNothing) {
  DragSixtyDegrees();
  SendAt(camera, WM_LBUTTONUP, 464, 240);
  // This point is far from both the press and the release, so a drag that was still active would
  // visibly change the 60 degree view.
  SendAt(camera, WM_MOUSEMOVE, 100, 400);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
}

// The model turned 60 degrees about the home view's vertical axis, front toward its left.
void ExpectModelTurnedSixtyDegrees(const D3DXMATRIX& world) {
  // The axis of the turn must map to itself. The front is then checked against cos 60 = 0.5 along
  // the old front and sin 60 = sqrt 0.75 against the right axis. The minus sign is the opposite
  // sense to the camera's turn for the same drag.
  EXPECT_TRUE(VectorNear(TransformDirection(kHomeUp, world), kHomeUp));
  EXPECT_TRUE(VectorNear(TransformDirection(kHomeAhead, world),
                         kHomeAhead * 0.5f - kHomeRight * std::sqrt(0.75f)));
}

TEST_F(SceneCameraTest, AModelDragSpreadOverSeveralUpdatesTurnsTheModelOnce) {
  SendAt(camera, WM_MBUTTONDOWN, 320, 240);
  // The ball's orientation at each step depends on the press point and the current point, here up
  // to 144 / 288 = 0.5. Each update may therefore add only the change since the update before.
  // Adding the whole turn so far each time would overshoot 60 degrees.
  for (int x : {350, 400, 430, 464}) {
    SendAt(camera, WM_MOUSEMOVE, x, 240);
    camera.Advance(0.016f);
  }
  ExpectModelTurnedSixtyDegrees(camera.WorldMatrix());
  SendAt(camera, WM_MBUTTONUP, 464, 240);
  // One more update after the release finds no new change in the ball, so the model must stay
  // where it is.
  camera.Advance(0.016f);
  ExpectModelTurnedSixtyDegrees(camera.WorldMatrix());
}

TEST_F(SceneCameraTest, MiddleDragTurnsOnlyTheModel) {
  DragWith(camera, WM_MBUTTONDOWN, 320, 240, 464, 240);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(kHomeEye, kHomeTarget), 2e-5f));
  ExpectModelTurnedSixtyDegrees(camera.WorldMatrix());
  const D3DXMATRIX& world = camera.WorldMatrix();
  // The last row of the world matrix is its translation. It equals the target exactly, so the
  // model turns about the point the camera looks at.
  EXPECT_TRUE(VectorNear(D3DXVECTOR3(world._41, world._42, world._43), kHomeTarget, 0.0f));
}

// A target moved out to the edge of the floats puts the eye at infinity: that view has no
// inverse, and the model frame keeps its turn until the next good view.
TEST_F(SceneCameraTest, AViewWithoutAnInverseKeepsTheModelsTurnUntilTheNextGoodView) {
  DragWith(camera, WM_MBUTTONDOWN, 320, 240, 464, 240);
  camera.Advance(0.016f);
  const D3DXMATRIX turned = camera.WorldMatrix();

  // The eye lies at the target minus the view direction times the distance. Its z is -2e38 - 0.894
  // * 3.4e38, about -5e38, which is beyond the greatest float and becomes minus infinity.
  camera.targetPoint = D3DXVECTOR3(0, 0, -2e38f);
  camera.distance = std::numeric_limits<float>::max();
  // The cursor is already at this point, so the message adds no turn. It is sent because Advance
  // rebuilds the matrices only after something has asked for an update.
  SendAt(camera, WM_MOUSEMOVE, 464, 240);
  camera.Advance(0.016f);
  D3DXMATRIX inverse;
  // D3DXMatrixInverse returns null when a matrix cannot be inverted. The assertion stops the test
  // if the values above no longer produce such a view, since the check below would then prove
  // nothing.
  ASSERT_EQ(D3DXMatrixInverse(&inverse, nullptr, &camera.ViewMatrix()), nullptr)
      << "the view this test needs can be inverted";
  ExpectModelTurnedSixtyDegrees(camera.WorldMatrix());

  camera.targetPoint = kHomeTarget;
  camera.distance = kHomeDistance;
  SendAt(camera, WM_MOUSEMOVE, 464, 240);
  camera.Advance(0.016f);
  // Comparing with the matrix saved before the bad view shows that no turn was lost or added on
  // the way back.
  EXPECT_TRUE(MatrixNear(camera.WorldMatrix(), turned, 1e-5f));
}

TEST_F(SceneCameraTest, EachUpdateMakesTheModelFrameOrthonormalAgain) {
  const D3DXVECTOR3 firstRow(2, 0, 0);
  // The rows are (2, 0, 0), (1, 3, 0) and (0, 1, 0.5): neither unit length nor at right angles,
  // but still independent, so an orthonormal frame can be made from them.
  camera.modelFrame = D3DXMATRIX(2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 0.5f, 0, 0, 0, 0, 1);
  SendAt(camera, WM_MOUSEMOVE, 10, 10);
  camera.Advance(0.016f);
  const D3DXMATRIX& world = camera.WorldMatrix();
  const D3DXVECTOR3 rows[3] = {{world._11, world._12, world._13},
                               {world._21, world._22, world._23},
                               {world._31, world._32, world._33}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(D3DXVec3Dot(&rows[i], &rows[j]), i == j ? 1.0f : 0.0f, 1e-6f) << i << j;
  // The first row keeps its direction; the third keeps its side of the first two.
  EXPECT_TRUE(VectorNear(rows[0], camera_test::Normalized(firstRow), 1e-6f));
  // Fitting the rows strictly in order would give (1, 0, 0), (0, 1, 0), (0, 0, 1), with a y of 0
  // here. A positive y shows that the third row is fitted to the first and not to the second.
  EXPECT_GT(rows[2].y, 0.0f);
}

TEST_F(SceneCameraTest, AButtonInBothRolesDragsBothBalls) {
  // The arguments are the model's buttons, the zoom's and the camera's, in that order. The fixture
  // gives the model the middle button; here the left one serves both.
  camera.SetMouseButtonRoles(ButtonMaskLeft, ButtonMaskWheel, ButtonMaskLeft);
  DragSixtyDegrees();
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
  const D3DXVECTOR3 turnedUp = TransformDirection(kHomeUp, camera.WorldMatrix());
  EXPECT_TRUE(VectorNear(turnedUp, kHomeUp));
  // Both turns share the vertical axis, so the model's up is unchanged. For the front the test
  // asks only that it moved; it does not fix the angle.
  EXPECT_FALSE(VectorNear(TransformDirection(kHomeAhead, camera.WorldMatrix()), kHomeAhead));
}

TEST_F(SceneCameraTest, TheRightButtonHasNoRole) {
  DragWith(camera, WM_RBUTTONDOWN, 320, 240, 464, 240);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(kHomeEye, kHomeTarget), 2e-5f));
  // A press captures the mouse even when its button drags neither ball.
  EXPECT_EQ(Platform().capture, recording::kMainWindow);
}

struct FollowCase {
  const char* name;
  bool ctrlHeld;
  bool follows;
};

class ModelFollowsCameraTest : public SceneCameraTest,
                               public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ModelFollowsCameraTest, TheModelTurnsWithTheCameraUnlessCtrlIsHeld) {
  camera.modelFollowsCamera = true;
  // Uses up the first update at the home view, so the drag is the only camera turn between this
  // update and the next.
  camera.Advance(0.016f);
  if (GetParam().ctrlHeld) KeyDown(camera, VK_CONTROL);
  DragSixtyDegrees();
  camera.Advance(0.016f);
  // Following, the model's front turns as the camera's view direction did.
  const D3DXVECTOR3 front = TransformDirection(kHomeAhead, camera.WorldMatrix());
  // The sign of the right axis is plus, where a model drag gives minus: a following model swings
  // to the right along with the camera. With Ctrl held the front stays at the home direction.
  const D3DXVECTOR3 expected =
      GetParam().follows ? kHomeAhead * 0.5f + kHomeRight * std::sqrt(0.75f) : kHomeAhead;
  EXPECT_TRUE(VectorNear(front, expected));
}

INSTANTIATE_TEST_SUITE_P(Ctrl, ModelFollowsCameraTest,
                         ::testing::Values(FollowCase{"Released", false, true},
                                           FollowCase{"Held", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The move covers the full 144 pixels that would give 60 degrees, so the unchanged view shows that
// the capture change alone ended the drag.
TEST_F(SceneCameraTest, CaptureTakenByAnotherWindowEndsTheDrag) {
  SendAt(camera, WM_LBUTTONDOWN, 320, 240);
  CaptureTakenBy(camera, recording::kOtherWindow);
  SendAt(camera, WM_MOUSEMOVE, 464, 240);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(kHomeEye, kHomeTarget), 2e-5f));
}

// Same steps as the test above except for the window that gains the capture. A capture change that
// names the camera's own window is not a loss.
TEST_F(SceneCameraTest, CaptureTakenByThisWindowKeepsTheDrag) {
  SendAt(camera, WM_LBUTTONDOWN, 320, 240);
  CaptureTakenBy(camera, recording::kMainWindow);
  SendAt(camera, WM_MOUSEMOVE, 464, 240);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
}

// SetPressRect changes the ball's place and size but keeps the 0.9 set by SetWindowSize. The width
// sets the scale, 45 / (0.9 * 100) = 0.5. Scaled by the 100 pixel height, the same drag would
// reach 45 / 45 = 1, the edge of the ball.
TEST_F(SceneCameraTest, SetPressRectPlacesTheCameraBallOnTheRectangle) {
  camera.SetPressRect({100, 100, 300, 200});
  EXPECT_EQ(camera.pressRect.right, 300);
  // Centre (200, 150); radius 0.9 of a 200 pixel width: 45 pixels right is x = -0.5.
  DragWith(camera, WM_LBUTTONDOWN, 200, 150, 245, 150);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
}

TEST_F(SceneCameraTest, SetPressRectPlacesTheModelBallToo) {
  camera.SetPressRect({100, 100, 300, 200});
  DragWith(camera, WM_MBUTTONDOWN, 200, 150, 245, 150);
  camera.Advance(0.016f);
  ExpectModelTurnedSixtyDegrees(camera.WorldMatrix());
}

TEST_F(SceneCameraTest, APressOutsideTheBallsRectangleTurnsNothing) {
  camera.SetPressRect({100, 100, 300, 200});
  // The point is one pixel left of the rectangle. The press is not recorded among the held
  // buttons, so the move that follows is not a drag.
  EXPECT_EQ(SendAt(camera, WM_LBUTTONDOWN, 99, 150), 0);  // always 0, unlike the base
  EXPECT_EQ(camera.heldButtons, 0);
  SendAt(camera, WM_MOUSEMOVE, 245, 150);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(kHomeEye, kHomeTarget), 2e-5f));
}

TEST_F(SceneCameraTest, SetWindowSizeKeepsTheBallsCorner) {
  camera.SetPressRect({100, 100, 300, 200});
  // Only the size changes, and the corner from SetPressRect stays. With the corner back at (0, 0)
  // the centre would be (320, 240), and the drag below would start off centre and not give 60
  // degrees.
  camera.SetWindowSize(640, 480, 0.9f);
  // Corner (100, 100), 640 by 480: the centre is (420, 340).
  DragWith(camera, WM_LBUTTONDOWN, 420, 340, 564, 340);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), HomeViewTurnedRight(Degrees(60)), 1e-5f));
}

// The level view along +z at the home distance, where Home puts the camera.
D3DXMATRIX LevelHomeView() {
  return LookAt(kHomeTarget - D3DXVECTOR3(0, 0, 1) * kHomeDistance, kHomeTarget);
}

// The drag and two notches forward, a factor of 0.8, disturb both the direction and the distance,
// so Home has to restore each of them.
TEST_F(SceneCameraTest, HomeResetsToALevelViewAlongZFromTheHomeDistance) {
  DragSixtyDegrees();
  SendAt(camera, WM_LBUTTONUP, 464, 240);
  Send(camera, WM_MOUSEWHEEL, MAKEWPARAM(0, 240));
  camera.Advance(0.016f);
  KeyDown(camera, VK_HOME);
  camera.Advance(0.016f);
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LevelHomeView(), 1e-5f));
  EXPECT_FLOAT_EQ(camera.distance, kHomeDistance);
}

TEST_F(SceneCameraTest, WhileHomeIsHeldTheCameraCannotBeTurned) {
  KeyDown(camera, VK_HOME);
  // Home acts in each update while it is down, not just in the first one. Every frame drags 60
  // degrees and must still end at the level view.
  for (int frame = 0; frame < 3; ++frame) {
    DragSixtyDegrees();
    camera.Advance(0.016f);
    EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LevelHomeView(), 1e-5f));
  }
}

TEST_F(SceneCameraTest, HomeLeavesBothBallsAtRadiusOne) {
  KeyDown(camera, VK_HOME);
  camera.Advance(0.016f);
  // The key has to be released before the drag, because a held Home would reset the view again in
  // the next update.
  KeyUp(camera, VK_HOME);
  DragSixtyDegrees();
  camera.Advance(0.016f);
  // Radius 1.0: the cursor point is (-0.45, 0, ...), a turn of 2 asin 0.45 about the
  // vertical axis of the level view.
  const float angle = 2.0f * std::asin(0.45f);
  const D3DXVECTOR3 ahead(std::sin(angle), 0, std::cos(angle));
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), LookAt(-ahead * kHomeDistance, kHomeTarget), 1e-5f));
}

TEST_F(SceneCameraTest, ResetViewRunsTheCamerasOwnSetViewPoint) {
  // Uses up the update that is pending after construction, so that the last check can only be met
  // by an update that ResetView itself asked for.
  camera.Advance(0.016f);
  camera.minDistance = 3.0f;
  camera.maxDistance = 4.0f;
  camera.ResetView();
  EXPECT_EQ(camera.minDistance, 1.0f);
  EXPECT_EQ(camera.maxDistance, std::numeric_limits<float>::max());
  EXPECT_TRUE(AdvanceUpdates());
}

// Only the length of the home offset counts. An eye 3 away along +x comes back 3 away along -z.
TEST_F(SceneCameraTest, HomeIgnoresTheDirectionOfTheHomeEye) {
  camera.SetViewPoint({3, 0, 0}, {0, 0, 0});
  KeyDown(camera, VK_HOME);
  camera.Advance(0.016f);
  EXPECT_TRUE(VectorNear(camera.eyePoint, {0, 0, -3}, 1e-6f));
}

TEST_F(SceneCameraTest, HomeResetsTheModelFrame) {
  DragWith(camera, WM_MBUTTONDOWN, 320, 240, 464, 240);
  camera.Advance(0.016f);
  SendAt(camera, WM_MBUTTONUP, 464, 240);
  KeyDown(camera, VK_HOME);
  camera.Advance(0.016f);
  const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  // The target is the origin, so the translation row is zero too and the whole world matrix is the
  // identity.
  EXPECT_TRUE(MatrixNear(camera.WorldMatrix(), identity, 1e-6f));
}

}  // namespace
