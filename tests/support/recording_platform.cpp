// The stand-in's shared state, its reset and the helper that builds polled pad records.
#include "tests/support/recording_platform.h"

namespace recording {

void RecordingPlatform::Record(const Call& call) {
  if (callCount < kLogCapacity) log[callCount] = call;
  ++callCount;
}

int RecordingPlatform::CountOf(CallKind kind) const {
  int count = 0;
  // callCount can run past the array: after 600 calls only the first 512 entries exist to search.
  const std::size_t kept = callCount < kLogCapacity ? callCount : kLogCapacity;
  for (std::size_t i = 0; i < kept; ++i)
    if (log[i].kind == kind) ++count;
  return count;
}

RecordingPlatform& Platform() {
  static RecordingPlatform platform;
  return platform;
}

// Assigns over the existing object, so references obtained from Platform() earlier stay valid.
void ResetPlatform() { Platform() = RecordingPlatform{}; }

namespace {

// Both bounds are exclusive: an axis exactly at the dead zone's edge passes through with its full
// value, not rescaled.
SHORT AfterDeadZone(SHORT axis, SHORT deadZone) {
  return (axis > -deadZone && axis < deadZone) ? SHORT{0} : axis;
}

}  // namespace

GamepadState ConnectedPad(SHORT leftX, SHORT leftY, SHORT rightX, SHORT rightY, WORD buttons) {
  GamepadState pad{};
  pad.connected = true;
  pad.buttons = buttons;
  pad.thumbLX = AfterDeadZone(leftX, GAMEPAD_LEFT_THUMB_DEADZONE);
  pad.thumbLY = AfterDeadZone(leftY, GAMEPAD_LEFT_THUMB_DEADZONE);
  pad.thumbRX = AfterDeadZone(rightX, GAMEPAD_RIGHT_THUMB_DEADZONE);
  pad.thumbRY = AfterDeadZone(rightY, GAMEPAD_RIGHT_THUMB_DEADZONE);
  constexpr float kAxisScale = 1.0f / 32767.0f;
  // 32767 maps to about 1, while -32768 lands just beyond -1.
  pad.leftX = pad.thumbLX * kAxisScale;
  pad.leftY = pad.thumbLY * kAxisScale;
  pad.rightX = pad.thumbRX * kAxisScale;
  pad.rightY = pad.thumbRY * kAxisScale;
  return pad;
}

}  // namespace recording
