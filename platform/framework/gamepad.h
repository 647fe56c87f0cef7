// The framework's gamepad poll: one XInput-style record per controller index 0 to 3.
#pragma once

#include "platform/win32/hresult.h"
#include "platform/win32/types.h"

// Button bits, with the XInput values.
constexpr WORD GAMEPAD_DPAD_UP = 0x0001;
constexpr WORD GAMEPAD_DPAD_DOWN = 0x0002;
constexpr WORD GAMEPAD_DPAD_LEFT = 0x0004;
constexpr WORD GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr WORD GAMEPAD_START = 0x0010;
constexpr WORD GAMEPAD_BACK = 0x0020;
constexpr WORD GAMEPAD_LEFT_THUMB = 0x0040;
constexpr WORD GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr WORD GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr WORD GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr WORD GAMEPAD_A = 0x1000;
constexpr WORD GAMEPAD_B = 0x2000;
constexpr WORD GAMEPAD_X = 0x4000;
constexpr WORD GAMEPAD_Y = 0x8000;

// Stick axes strictly inside these bounds read as 0.
constexpr SHORT GAMEPAD_LEFT_THUMB_DEADZONE = 7849;
constexpr SHORT GAMEPAD_RIGHT_THUMB_DEADZONE = 8689;

constexpr UINT kGamepadCount = 4;

// Capabilities, with the XInput values.
constexpr WORD GAMEPAD_DEVTYPE_GAMEPAD = 0x01;
constexpr WORD GAMEPAD_CAPS_FFB_SUPPORTED = 0x0001;

struct GamepadState {
  // Capabilities, read on each new connection.
  WORD capabilityType;
  WORD capabilityFlags;

  // Input, copied from the controller while it is connected; kept while it is not.
  WORD buttons;
  BYTE leftTrigger;   // 0 to 255
  BYTE rightTrigger;  // 0 to 255
  SHORT thumbLX;      // after the dead zone; +y is up
  SHORT thumbLY;
  SHORT thumbRX;
  SHORT thumbRY;

  // Edges since the previous poll.
  WORD pressedButtons;
  bool leftTriggerPressed;
  bool rightTriggerPressed;
  WORD lastButtons;
  BYTE lastLeftTrigger;
  BYTE lastRightTrigger;

  // The stick axes as floats: the int16 value times 1/32767.
  float leftX;
  float leftY;
  float rightX;
  float rightY;

  bool connected;
  bool inserted;  // connected on this poll, not on the previous one
  bool removed;   // disconnected on this poll
};

// Fills *state for controller index 0 to 3; fails with E_INVALIDARG (record untouched)
// for index 4 and above, and with E_FAIL when there is no game controller support.
// Succeeds for a controller that is not connected, keeping the last input values then.
HRESULT PollGamepad(UINT index, GamepadState* state);
