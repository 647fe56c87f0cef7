// The base camera's gamepad polling and the choice of the most recently used controller.
#include <gtest/gtest.h>

#include "tests/camera/camera_probes.h"
#include "tests/camera/math_expect.h"

namespace {

using camera_test::VectorNear;
using recording::CallKind;
using recording::ConnectedPad;
using recording::Platform;

constexpr float kAxisScale = 1.0f / 32767.0f;

class GamepadInputTest : public FreshPlatform, public ::testing::Test {
 protected:
  // One GatherInput at the given framework time, keys and cursor off.
  void PollAt(double time) {
    Platform().time = time;
    camera.GatherInput(false, false);
  }

  // The left stick of a pad pushed fully to the right reads x = 1, distinct per pad by y.
  static GamepadState PadMarked(SHORT y) { return ConnectedPad(32767, y); }

  BaseCameraProbe camera;
};

TEST_F(GamepadInputTest, EveryGatherPollsAllFourControllersInOrder) {
  PollAt(1.0);
  PollAt(2.0);
  EXPECT_EQ(Platform().pollGamepadCount, 8);
  unsigned expectedIndex = 0;
  for (std::size_t i = 0; i < Platform().callCount; ++i) {
    if (Platform().log[i].kind != CallKind::PollGamepad) continue;
    EXPECT_EQ(Platform().log[i].argument, expectedIndex);
    expectedIndex = (expectedIndex + 1) % kGamepadCount;
  }
}

TEST_F(GamepadInputTest, TheMostRecentlyUsedControllerIsChosen) {
  Platform().pads[2] = ConnectedPad(16384, -16384, 9000, 10000);
  PollAt(1.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {16384 * kAxisScale, 0, -16384 * kAxisScale}));
  EXPECT_TRUE(VectorNear(camera.rightStick, {9000 * kAxisScale, 0, 10000 * kAxisScale}));

  Platform().pads[2] = ConnectedPad(0, 0);
  Platform().pads[1] = ConnectedPad(0, 20000);
  PollAt(2.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {0, 0, 20000 * kAxisScale}));

  // Pad 1 stays chosen at rest: the sticks read zero though pad 2 was used before.
  Platform().pads[1] = ConnectedPad(0, 0);
  PollAt(3.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {0, 0, 0}, 0.0f));
  EXPECT_EQ(camera.padLastUsed[1], 2.0);
  EXPECT_EQ(camera.padLastUsed[2], 1.0);

  Platform().pads[2] = ConnectedPad(-32767, 0);
  PollAt(4.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {-1, 0, 0}));
}

TEST_F(GamepadInputTest, OnEqualTimesTheLowestIndexWins) {
  Platform().pads[3] = PadMarked(-32767);
  Platform().pads[1] = PadMarked(32767);
  PollAt(1.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {1, 0, 1}));
}

struct InputCase {
  const char* name;
  GamepadState pad;
  bool counts;
};

GamepadState WithButtons(WORD buttons) { return ConnectedPad(0, 0, 0, 0, buttons); }

GamepadState WithTriggers(BYTE left, BYTE right) {
  GamepadState pad = ConnectedPad(0, 0);
  pad.leftTrigger = left;
  pad.rightTrigger = right;
  return pad;
}

class PadInputTest : public GamepadInputTest, public ::testing::WithParamInterface<InputCase> {};

// Pad 0 was used first with its left stick, then let go; pad 1 then shows the case's input.
TEST_P(PadInputTest, OnlyInputBeyondTheDeadZonesMakesAControllerTheChosenOne) {
  Platform().pads[0] = PadMarked(0);
  PollAt(1.0);
  Platform().pads[0] = ConnectedPad(0, 0);
  Platform().pads[1] = GetParam().pad;
  PollAt(2.0);
  EXPECT_EQ(camera.padLastUsed[1], GetParam().counts ? 2.0 : 0.0);
  // Pad 0 at rest stays chosen unless pad 1 took over.
  const D3DXVECTOR3 expected = GetParam().counts
                                   ? D3DXVECTOR3(GetParam().pad.leftX, 0, GetParam().pad.leftY)
                                   : D3DXVECTOR3(0, 0, 0);
  EXPECT_TRUE(VectorNear(camera.leftStick, expected));
  EXPECT_EQ(camera.padLastUsed[0], 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PadInputTest,
    ::testing::Values(InputCase{"AtRest", ConnectedPad(0, 0), false},
                      InputCase{"LeftStickInsideDeadZone", ConnectedPad(7848, -7848), false},
                      InputCase{"RightStickInsideDeadZone", ConnectedPad(0, 0, -8688, 8688), false},
                      InputCase{"LeftXAtDeadZone", ConnectedPad(7849, 0), true},
                      InputCase{"LeftYAtDeadZone", ConnectedPad(0, -7849), true},
                      InputCase{"RightXAtDeadZone", ConnectedPad(0, 0, 8689, 0), true},
                      InputCase{"RightYAtDeadZone", ConnectedPad(0, 0, 0, -8689), true},
                      InputCase{"Button", WithButtons(GAMEPAD_A), true},
                      InputCase{"LeftTrigger", WithTriggers(1, 0), true},
                      InputCase{"RightTrigger", WithTriggers(0, 255), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadInputTest, ADisconnectedChosenControllerGivesNoInput) {
  Platform().pads[0] = PadMarked(0);
  PollAt(1.0);
  Platform().pads[0] = ConnectedPad(0, 0);
  Platform().pads[3] = PadMarked(0);
  PollAt(2.0);
  Platform().pads[3] = ConnectedPad(0, 0);
  PollAt(3.0);

  // Unplugged: the record keeps the values of its last connected poll (at rest here), so
  // pad 3 keeps its time and stays chosen; connected pad 0 is not taken instead.
  Platform().pads[3].connected = false;
  Platform().pads[0] = ConnectedPad(0, 0);
  PollAt(4.0);
  EXPECT_EQ(camera.padLastUsed[3], 2.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {0, 0, 0}, 0.0f));
}

TEST_F(GamepadInputTest, UnpluggedWhilePushedItStaysChosenWithNoInput) {
  Platform().pads[1] = PadMarked(0);
  PollAt(1.0);
  Platform().pads[1].connected = false;  // stale values still show input
  PollAt(2.0);
  EXPECT_EQ(camera.padLastUsed[1], 2.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {0, 0, 0}, 0.0f));
  EXPECT_TRUE(VectorNear(camera.rightStick, {0, 0, 0}, 0.0f));
}

TEST_F(GamepadInputTest, WhenThePollFailsTheRecordsStayZeroAndNoControllerIsUsed) {
  Platform().padResult = E_FAIL;
  Platform().pads[0] = PadMarked(0);
  PollAt(1.0);
  EXPECT_EQ(Platform().pollGamepadCount, 4);
  for (double used : camera.padLastUsed) EXPECT_EQ(used, 0.0);
  EXPECT_TRUE(VectorNear(camera.leftStick, {0, 0, 0}, 0.0f));
}

}  // namespace
