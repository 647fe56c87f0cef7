// When the model-viewer camera updates: which messages ask for an update, held keys, the
// idle frame, and the gamepad's slide of the target point.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/virtual_keys.h"
#include "tests/camera/scene_camera.h"

namespace {

using camera_test::KeyDown;
using camera_test::KeyUp;
using camera_test::kHomeAhead;
using camera_test::kHomeEye;
using camera_test::kHomeRight;
using camera_test::kHomeTarget;
using camera_test::kHomeUp;
using camera_test::LookAt;
using camera_test::MatrixNear;
using camera_test::SceneCameraTest;
using camera_test::Send;
using camera_test::VectorNear;
using recording::ConnectedPad;
using recording::Platform;

class UpdateRulesTest : public SceneCameraTest {
 protected:
  // After construction and SetViewPoint, the first Advance is an update; settle it.
  UpdateRulesTest() { camera.Advance(0.016f); }
};

// One message and whether the next Advance must be an update because of it.
struct MessageCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool updates;
};

class MessageUpdateTest : public UpdateRulesTest,
                          public ::testing::WithParamInterface<MessageCase> {};

// AdvanceUpdates tells an update by its gamepad polls. The second call must be idle even after a
// press whose button is still down: a held mouse button, unlike a held mapped key, does not keep
// the camera updating.
TEST_P(MessageUpdateTest, OnlyMouseMessagesAskForAnUpdate) {
  const MessageCase& c = GetParam();
  const D3DXMATRIX viewBefore = camera.ViewMatrix();
  EXPECT_EQ(Send(camera, c.message, c.wParam, c.lParam), 0);
  EXPECT_EQ(AdvanceUpdates(), c.updates);
  EXPECT_FALSE(AdvanceUpdates());  // the request is used up
  // No case may move the view: the presses have no move after them, the move has no button down
  // and the wheel message carries no motion.
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), viewBefore, 1e-5f));
}

const LPARAM kCentre = MAKELPARAM(320, 240);
// WM_CAPTURECHANGED carries the window that gains the capture in its lParam, so the handle has to
// be cast.
const LPARAM kOtherWindowParam = reinterpret_cast<LPARAM>(recording::kOtherWindow);

// Mouse messages ask for an update even when they change nothing, such as a release with no press
// before it. Character is false although the W key is mapped, because keys are followed through
// key-down and key-up messages, not through characters.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageUpdateTest,
    ::testing::Values(MessageCase{"MoveWithNoButton", WM_MOUSEMOVE, 0, MAKELPARAM(50, 60), true},
                      MessageCase{"LeftPress", WM_LBUTTONDOWN, 0, kCentre, true},
                      MessageCase{"LeftDoubleClick", WM_LBUTTONDBLCLK, 0, kCentre, true},
                      MessageCase{"MiddlePress", WM_MBUTTONDOWN, 0, kCentre, true},
                      MessageCase{"RightPress", WM_RBUTTONDOWN, 0, kCentre, true},
                      MessageCase{"RightReleaseInNoRole", WM_RBUTTONUP, 0, kCentre, true},
                      MessageCase{"LeftRelease", WM_LBUTTONUP, 0, kCentre, true},
                      MessageCase{"MiddleRelease", WM_MBUTTONUP, 0, kCentre, true},
                      MessageCase{"WheelWithNoMotion", WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0, true},
                      MessageCase{"CaptureChanged", WM_CAPTURECHANGED, 0, kOtherWindowParam, false},
                      MessageCase{"UnmappedKeyDown", WM_KEYDOWN, 'X', 0, false},
                      MessageCase{"UnmappedKeyUp", WM_KEYUP, 'X', 0, false},
                      MessageCase{"Character", WM_CHAR, 'w', 0, false},
                      MessageCase{"Size", WM_SIZE, 0, MAKELPARAM(800, 600), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateRulesTest, AnIdleAdvanceBuildsNothingAndPollsNoGamepad) {
  // No camera would build this matrix, since its axes have length 2. If it is still there after
  // three frames, the view was not rebuilt.
  const D3DXMATRIX sentinel(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1);
  camera.viewMatrix = sentinel;
  const std::size_t callsBefore = Platform().callCount;
  for (int frame = 0; frame < 3; ++frame) camera.Advance(0.016f);
  EXPECT_EQ(Platform().callCount, callsBefore);  // no poll, no cursor, no time
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(), sentinel, 0.0f));
}

TEST_F(UpdateRulesTest, AnUpdatePollsEachGamepadOnce) {
  Send(camera, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  const int pollsBefore = Platform().pollGamepadCount;
  camera.Advance(0.016f);
  // One poll for each of the four controller slots of XInput, whether or not a pad is connected.
  EXPECT_EQ(Platform().pollGamepadCount - pollsBefore, 4);
}

TEST_F(UpdateRulesTest, AHeldMappedKeyMakesEveryFrameAnUpdateButDoesNotMove) {
  KeyDown(camera, 'W');
  // Half a second per frame is long enough for any key movement to show far above the tolerance of
  // the eye check.
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(AdvanceUpdates(0.5f));
  EXPECT_TRUE(VectorNear(camera.eyePoint, kHomeEye, 2e-5f));
  KeyUp(camera, 'W');
  EXPECT_FALSE(AdvanceUpdates());
}

TEST_F(UpdateRulesTest, AStrayKeyReleaseKeepsUpdatingWhileTheCountIsNotZero) {
  KeyUp(camera, 'A');
  EXPECT_TRUE(AdvanceUpdates());
  // The second call matters: a request left by a message is used up by one update, whereas a key
  // count that is not zero lasts.
  EXPECT_TRUE(AdvanceUpdates());
}

TEST_F(UpdateRulesTest, WithNoInputAGamepadStickMovesNothing) {
  Platform().time = 1.0;
  Platform().pads[0] = ConnectedPad(32767, 0);
  // A stick held fully right does not ask for an update, and the pads are read only during one, so
  // its motion goes unseen.
  for (int frame = 0; frame < 5; ++frame) camera.Advance(0.5f);
  EXPECT_TRUE(VectorNear(camera.targetPoint, kHomeTarget, 0.0f));
  EXPECT_EQ(Platform().pollGamepadCount, 4);  // only the settling update polled
}

// The stick's position and the world direction in which the target and the eye must move together.
struct SlideCase {
  const char* name;
  SHORT stickX, stickY;
  D3DXVECTOR3 direction;  // in world space, for the home view
};

class GamepadSlideTest : public UpdateRulesTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(GamepadSlideTest, TheLeftStickSlidesTargetAndEyeAlongTheCameraAxesInUpdates) {
  Platform().time = 1.0;
  // The pad sits in the second slot, so a slide shows that pads beyond the first are read.
  Platform().pads[1] = ConnectedPad(GetParam().stickX, GetParam().stickY);
  // The stick cannot start an update by itself, so a mouse move with no button down asks for one.
  Send(camera, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  camera.Advance(0.5f);  // 5 units per second for half a second
  // The slide is 5 * 0.5 = 2.5 units. Up follows the tilted view direction, not the ground: (0,
  // -1, 2) / sqrt 5 * 2.5 is about (0, -1.12, 2.24), which takes the eye from (0, 3, -6) to about
  // (0, 1.88, -3.76).
  const D3DXVECTOR3 slide = GetParam().direction * 2.5f;
  EXPECT_TRUE(VectorNear(camera.targetPoint, kHomeTarget + slide, 1e-5f));
  EXPECT_TRUE(VectorNear(camera.eyePoint, kHomeEye + slide, 2e-5f));
  EXPECT_TRUE(MatrixNear(camera.ViewMatrix(),
                         LookAt(kHomeEye + slide, kHomeTarget + slide, kHomeUp), 2e-5f));
}

// HalfDown expects the same 2.5 units as a full stick although -16000 is only about half of the
// range. The stick chooses the direction, and how far it is pushed does not scale the speed.
INSTANTIATE_TEST_SUITE_P(Sticks, GamepadSlideTest,
                         ::testing::Values(SlideCase{"Right", 32767, 0, kHomeRight},
                                           SlideCase{"Left", -32768, 0, -kHomeRight},
                                           SlideCase{"Up", 0, 32767, kHomeAhead},
                                           SlideCase{"HalfDown", 0, -16000, -kHomeAhead}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
