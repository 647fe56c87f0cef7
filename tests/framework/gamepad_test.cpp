// PollGamepad on SDL's virtual game controllers: slots, dead zones, scaling, +y up,
// connection and disconnection.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/framework/gamepad.h"

namespace {

// SDL's controller subsystem is started and stopped around each test. Attached controllers stay in
// joysticks_ until TearDown, so a test may detach one halfway through and leave the closing to the
// fixture.
class GamepadTest : public ::testing::Test {
 protected:
  // A fatal assertion here makes gtest skip the test body, so no test goes on to attach
  // controllers without the subsystem.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }

  // The order matters: Detach reads the instance ID from the open joystick, so closing comes after
  // it, and the subsystem goes last. A joystick that a test has already detached matches no device
  // any more and is just closed.
  void TearDown() override {
    for (SDL_Joystick* joystick : joysticks_) {
      Detach(joystick);
      SDL_JoystickClose(joystick);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // A virtual controller with every axis and button, opened for setting its values.
  SDL_Joystick* Attach() {
    // No hats are asked for, because SDL's controller layout reports the directional pad as four
    // buttons. The result is a device index or a negative error, and it is opened at once since
    // indices shift when controllers come and go.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                 SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    joysticks_.push_back(joystick);
    return joystick;
  }

  // Detaching needs a device index, while the caller holds an open joystick. The instance ID stays
  // the same for as long as the controller is attached, so the current index is found by comparing
  // IDs.
  void Detach(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }
  }

  // Each call starts from a zeroed record, so nothing carries over between calls. Tests of
  // inserted, removed or pressedButtons over several polls call PollGamepad on a record they keep.
  GamepadState Poll(UINT index) {
    GamepadState state{};
    EXPECT_EQ(PollGamepad(index, &state), S_OK);
    return state;
  }

  std::vector<SDL_Joystick*> joysticks_;
};

TEST_F(GamepadTest, IndexFourAndAboveFailAndLeaveTheRecordAlone) {
  GamepadState state{};
  // A recognisable value, which would be lost if the record were cleared before the index is
  // checked.
  state.buttons = 0x1234;
  EXPECT_EQ(PollGamepad(4, &state), E_INVALIDARG);
  EXPECT_EQ(PollGamepad(100, &state), E_INVALIDARG);
  EXPECT_EQ(state.buttons, 0x1234);
}

TEST_F(GamepadTest, ANewConnectionClearsTheRecordAndReadsTheController) {
  SDL_Joystick* pad = Attach();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  // A trigger's raw range -32768..32767 reads 0..32767 through the controller mapping.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // The released trigger has to be set to the bottom of its range: raw 0 is the middle and would
  // read as half pulled.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  GamepadState state{};
  state.thumbRX = 999;  // stale values of an earlier controller
  // If this survived the new connection, A would count as held before and be missing from
  // pressedButtons below.
  state.lastButtons = GAMEPAD_A;
  ASSERT_EQ(PollGamepad(0, &state), S_OK);
  EXPECT_TRUE(state.connected);
  EXPECT_TRUE(state.inserted);
  EXPECT_EQ(state.buttons, GAMEPAD_A | GAMEPAD_DPAD_LEFT);
  EXPECT_EQ(state.pressedButtons, GAMEPAD_A | GAMEPAD_DPAD_LEFT);
  EXPECT_EQ(state.thumbRX, 0);
  EXPECT_EQ(state.rightTrigger, 255);
  EXPECT_EQ(state.leftTrigger, 0);
  EXPECT_EQ(state.capabilityType, GAMEPAD_DEVTYPE_GAMEPAD);
  // The same record and an unchanged controller: inserted lasts for one poll, and buttons that are
  // still held are no longer newly pressed.
  ASSERT_EQ(PollGamepad(0, &state), S_OK);
  EXPECT_FALSE(state.inserted);
  EXPECT_EQ(state.pressedButtons, 0);
  // 16384 lies 49152 steps above -32768, out of 65535, which is three quarters. Three quarters of
  // 255 is 191.25, and the record holds 191.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384);
  ASSERT_EQ(PollGamepad(0, &state), S_OK);
  EXPECT_EQ(state.leftTrigger, 191);  // three quarters of the raw range
}

TEST_F(GamepadTest, SticksGetTheDeadZonesAndPointUp) {
  SDL_Joystick* pad = Attach();
  struct Case {
    Sint16 sdlValue;
    SHORT left;   // after the left stick's dead zone, +y up for the y axis
    SHORT right;
  };
  // x axes keep their sign; y axes are negated (SDL's +y is down).
  const Case xCases[] = {{7848, 0, 0},       {7849, 7849, 0},     {-7849, -7849, 0},
                         {8688, 8688, 0},    {8689, 8689, 8689},  {-8689, -8689, -8689},
                         {32767, 32767, 32767}, {-32768, -32768, -32768}};
  // The values sit on both sides of each limit: 7848 is dropped and 7849 kept on the left, 8688 is
  // dropped and 8689 kept on the right. A value that passes is kept whole, without subtracting the
  // dead zone.
  for (const Case& c : xCases) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.sdlValue);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, c.sdlValue);
    const GamepadState state = Poll(0);
    EXPECT_EQ(state.thumbLX, c.left) << c.sdlValue;
    EXPECT_EQ(state.thumbRX, c.right) << c.sdlValue;
    // The float is made from the value after the dead zone, so it is 0 inside it. The divisor is
    // 32767 on both sides, so -32768 gives slightly less than -1.
    EXPECT_FLOAT_EQ(state.leftX, c.left * (1.0f / 32767.0f));
    EXPECT_FLOAT_EQ(state.rightX, c.right * (1.0f / 32767.0f));
  }
  // Negating -32768 gives 32768, which a 16-bit SHORT cannot hold, so the expected value is 32767.
  // In the other direction 32767 becomes -32767, and -32768 never appears on a y axis.
  const Case yCases[] = {{-7849, 7849, 0}, {7849, -7849, 0}, {-9000, 9000, 9000},
                         {-32768, 32767, 32767}, {32767, -32767, -32767}};
  for (const Case& c : yCases) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.sdlValue);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, c.sdlValue);
    const GamepadState state = Poll(0);
    EXPECT_EQ(state.thumbLY, c.left) << c.sdlValue;
    EXPECT_EQ(state.thumbRY, c.right) << c.sdlValue;
    EXPECT_FLOAT_EQ(state.leftY, c.left * (1.0f / 32767.0f));
    EXPECT_FLOAT_EQ(state.rightY, c.right * (1.0f / 32767.0f));
  }
}

TEST_F(GamepadTest, ControllersKeepTheirIndexAndADisconnectedOneKeepsItsLastValues) {
  SDL_Joystick* first = Attach();
  SDL_Joystick* second = Attach();
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -20000);
  GamepadState pad0 = Poll(0);
  GamepadState pad1 = Poll(1);
  EXPECT_EQ(pad0.thumbLX, 20000);
  EXPECT_EQ(pad1.thumbLX, -20000);
  // An index without a controller is no error: Poll still expects S_OK, and just connected is
  // false.
  EXPECT_FALSE(Poll(2).connected);

  Detach(first);
  // pad0 is the record of the earlier poll, so it enters this call as connected and with 20000 in
  // thumbLX. The poll reports the removal and leaves the stick value alone.
  ASSERT_EQ(PollGamepad(0, &pad0), S_OK);
  EXPECT_FALSE(pad0.connected);
  EXPECT_TRUE(pad0.removed);
  EXPECT_EQ(pad0.thumbLX, 20000);
  // The second controller stays at index 1 instead of moving down into the gap.
  ASSERT_EQ(PollGamepad(1, &pad1), S_OK);
  EXPECT_TRUE(pad1.connected);
  EXPECT_EQ(pad1.thumbLX, -20000);

  SDL_Joystick* third = Attach();  // takes the free index 0
  SDL_JoystickSetVirtualAxis(third, SDL_CONTROLLER_AXIS_LEFTY, -30000);
  ASSERT_EQ(PollGamepad(0, &pad0), S_OK);
  EXPECT_TRUE(pad0.connected);
  EXPECT_TRUE(pad0.inserted);
  EXPECT_EQ(pad0.thumbLX, 0);  // cleared on the new connection
  EXPECT_EQ(pad0.thumbLY, 30000);
}

}  // namespace
