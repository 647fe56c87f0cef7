// The base camera's movement velocity, turn rate, glide and cursor tracking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_functions.h"
#include "tests/camera/camera_messages.h"
#include "tests/camera/camera_probes.h"
#include "tests/camera/math_expect.h"

namespace {

using camera_test::KeyDown;
using camera_test::KeyUp;
using camera_test::SendAt;
using camera_test::VectorNear;
using recording::ConnectedPad;
using recording::Platform;

const float kDiagonal = 5.0f / std::sqrt(2.0f);

class MotionTest : public FreshPlatform, public ::testing::Test {
 protected:
  // Runs one frame's steps in the order they depend on: input is gathered first, then turned into
  // velocity. Passing keyMoves on lets a test switch key movement off, and the cursor is left
  // unread so that only keys and sticks count.
  void Update(float elapsed = 0.1f) {
    camera.GatherInput(camera.keyMoves, false);
    camera.UpdateMotion(elapsed);
  }

  BaseCameraProbe camera;
};

struct MoveCase {
  const char* name;
  std::vector<UINT> keys;
  bool verticalKeys;
  D3DXVECTOR3 velocity;
};

class KeyMoveTest : public MotionTest, public ::testing::WithParamInterface<MoveCase> {};

// The summed direction is brought to unit length before the speed is applied, so a diagonal is no
// faster than a single axis.
TEST_P(KeyMoveTest, HeldActionsMoveAtFiveUnitsPerSecondInAnyDirection) {
  camera.verticalKeys = GetParam().verticalKeys;
  for (UINT key : GetParam().keys) KeyDown(camera, key);
  Update();
  EXPECT_TRUE(VectorNear(camera.moveVelocity, GetParam().velocity));
}

// Opposite keys sum to a zero vector, which must give no motion and not a division by zero length.
// With vertical keys off, Sink has to be dropped before normalizing: Sink plus SlideRight yields
// the full 5 to the right, not 3.54.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoveTest,
    ::testing::Values(
        MoveCase{"None", {}, true, {0, 0, 0}}, MoveCase{"Forward", {'W'}, true, {0, 0, 5}},
        MoveCase{"Backward", {VK_DOWN}, true, {0, 0, -5}},
        MoveCase{"SlideLeft", {VK_NUMPAD4}, true, {-5, 0, 0}},
        MoveCase{"ForwardAndRight", {'W', 'D'}, true, {kDiagonal, 0, kDiagonal}},
        MoveCase{"LeftAndSink", {'A', 'Q'}, true, {-kDiagonal, -kDiagonal, 0}},
        MoveCase{"ForwardAndBackwardCancel", {'W', 'S'}, true, {0, 0, 0}},
        MoveCase{"Rise", {'E'}, true, {0, 5, 0}},
        MoveCase{"RiseWithoutVerticalKeys", {'E'}, false, {0, 0, 0}},
        MoveCase{"SinkAndRightWithoutVerticalKeys", {VK_NEXT, VK_RIGHT}, false, {5, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, VerticalActionsCountAsHeldEvenWhenTheyDoNotMove) {
  camera.verticalKeys = false;
  KeyDown(camera, 'E');
  EXPECT_EQ(camera.heldKeyCount, 1);
}

// The key message is still handled; the movement is lost because Update passes keyMoves as false
// to GatherInput.
TEST_F(MotionTest, KeysDoNotMoveWhenTheSubclassSaysSo) {
  camera.keyMoves = false;
  KeyDown(camera, 'W');
  Update();
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 0}, 0.0f));
}

// 8000 is just past the left stick's dead zone of 7849 and reads as about 0.24. Scaling by
// deflection would give about 1.2 units per second, but normalizing discards the deflection and
// leaves 5.
TEST_F(MotionTest, ALightlyPushedStickStillMovesAtFullSpeed) {
  Platform().time = 1.0;
  Platform().pads[0] = ConnectedPad(8000, 0);
  Update();
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {5, 0, 0}));
}

// Stick (1, 0, 0) and key (0, 0, 1) are added to (1, 0, 1) and only then normalized, so using both
// inputs together gains no speed.
TEST_F(MotionTest, StickAndKeysAddBeforeTheSpeedIsSet) {
  Platform().time = 1.0;
  Platform().pads[0] = ConnectedPad(32767, 0);
  KeyDown(camera, 'W');
  Update();
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {kDiagonal, 0, kDiagonal}));
}

// Full deflection turns by 0.02, so the half-pushed x axis gives about 0.01. The y axis changes
// sign on the way from stick to turn rate.
TEST_F(MotionTest, TheRightStickTurnsUpIsNegative) {
  Platform().time = 1.0;
  Platform().pads[0] = ConnectedPad(0, 0, 16384, 32767);
  Update();
  EXPECT_NEAR(camera.turnRate.x, 16384.0f / 32767.0f * 0.02f, 1e-7f);
  EXPECT_NEAR(camera.turnRate.y, -0.02f, 1e-7f);
}

// Speed falls linearly from 5 to 0 over 0.25 seconds, so each 0.125 second step after the release
// takes off 2.5. Once the glide time is used up the velocity must be exactly zero, which the last
// check asks for with zero tolerance.
TEST_F(MotionTest, WithGlideTheCameraCoastsToRestWithinAQuarterSecond) {
  camera.glideOn = true;
  KeyDown(camera, 'W');
  // 0.125 is exact in binary, so two steps make exactly a quarter second with no rounding residue.
  Update(0.125f);
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 5}));
  KeyUp(camera, 'W');
  Update(0.125f);
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 2.5f}));
  Update(0.125f);
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 0}));
  EXPECT_LE(camera.glideLeft, 0.0f);
  Update(0.125f);
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 0}, 0.0f));
}

TEST_F(MotionTest, WithoutGlideTheCameraStopsAtOnce) {
  KeyDown(camera, 'W');
  Update();
  KeyUp(camera, 'W');
  Update();
  EXPECT_TRUE(VectorNear(camera.moveVelocity, {0, 0, 0}, 0.0f));
}

// The camera is not a member here because it reads the cursor while being constructed. Each test
// creates its own after the constructor below has placed the cursor at (100, 100).
class CursorTest : public ::testing::Test {
 protected:
  CursorTest() {
    recording::ResetPlatform();
    Platform().cursor = {100, 100};
  }
};

// Each reading is averaged half and half with the previous average: the motion (10, -4) against
// (0, 0) gives (5, -2), and a factor of 0.01 turns that into the rate. The second reading sees no
// motion, so 5 halves to 2.5.
TEST_F(CursorTest, CursorMotionIsAveragedOverTwoReadingsAndScaledToATurnRate) {
  BaseCameraProbe camera;  // reads (100, 100) at construction
  Platform().cursor = {110, 96};
  camera.TrackCursor();
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.x, 5.0f);
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.y, -2.0f);
  EXPECT_FLOAT_EQ(camera.turnRate.x, 0.05f);
  EXPECT_FLOAT_EQ(camera.turnRate.y, -0.02f);
  camera.TrackCursor();  // no motion: halfway back to zero
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.x, 2.5f);
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.y, -1.0f);
}

// The press moves the reference point to (50, 60), so the next reading sees a motion of 4 and
// averages to 2. Measured from the construction point it would be -46, a sudden jump of the view.
TEST_F(CursorTest, AButtonPressRestartsTheCursorReading) {
  BaseCameraProbe camera;
  Platform().cursor = {50, 60};
  SendAt(camera, WM_LBUTTONDOWN, 5, 5);
  Platform().cursor = {54, 60};
  camera.TrackCursor();
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.x, 2.0f);
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.y, 0.0f);
}

// The skipped gather must leave the reference point alone too, so the later one still sees the
// whole motion of 20 and averages it to 10.
TEST_F(CursorTest, TheCursorIsReadOnlyWhenAskedFor) {
  BaseCameraProbe camera;
  Platform().cursor = {120, 100};
  camera.GatherInput(false, false);
  EXPECT_EQ(camera.cursorDeltaAvg.x, 0.0f);
  camera.GatherInput(false, true);
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.x, 10.0f);
}

TEST_F(CursorTest, AnUnreadableCursorCountsAsNoMotion) {
  BaseCameraProbe camera;
  Platform().cursorKnown = false;
  camera.TrackCursor();
  EXPECT_EQ(camera.cursorDeltaAvg.x, 0.0f);
  EXPECT_EQ(camera.cursorDeltaAvg.y, 0.0f);
}

// The centre is (-1921 + 0) / 2 = -960 and (-3 + 0) / 2 = -1 in integer division; rounding down
// would give -961 and -2. Negative coordinates occur on monitors left of or above the primary one.
TEST_F(CursorTest, RecentringPutsTheCursorAtTheMonitorsCentreTruncatingTowardZero) {
  BaseCameraProbe camera;
  camera.recentreCursor = true;
  Platform().monitorRect = {-1921, -3, 0, 0};
  Platform().frameworkWindow = recording::kOtherWindow;
  Platform().cursor = {130, 100};
  camera.TrackCursor();
  EXPECT_EQ(Platform().setCursorPosCount, 1);
  EXPECT_EQ(Platform().cursor.x, -960);
  EXPECT_EQ(Platform().cursor.y, -1);
  // The reference point must follow the cursor to the centre, or the next reading would take the
  // recentring jump for motion by the user.
  EXPECT_EQ(camera.prevCursor.x, -960);
  EXPECT_EQ(camera.prevCursor.y, -1);
  EXPECT_FLOAT_EQ(camera.cursorDeltaAvg.x, 15.0f);  // measured before recentring
  bool askedNearest = false;
  // Searches the call log for the monitor query; if there were several, the last one would decide
  // the result.
  for (std::size_t i = 0; i < Platform().callCount; ++i) {
    const recording::Call& call = Platform().log[i];
    if (call.kind == recording::CallKind::MonitorFromWindow)
      askedNearest =
          call.window == recording::kOtherWindow && call.argument == MONITOR_DEFAULTTONEAREST;
  }
  EXPECT_TRUE(askedNearest);
}

// Recentring is requested but must be held back, because the cursor then belongs to whichever
// application the user is working in.
TEST_F(CursorTest, AnInactiveApplicationKeepsTheCursorWhereItIs) {
  BaseCameraProbe camera;
  camera.recentreCursor = true;
  Platform().active = false;
  camera.TrackCursor();
  EXPECT_EQ(Platform().setCursorPosCount, 0);
}

}  // namespace
