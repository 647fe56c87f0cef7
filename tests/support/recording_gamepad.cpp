// The stand-in's gamepad poll: hands out the scripted record of each controller index.
#include "platform/framework/gamepad.h"

#include "tests/support/recording_platform.h"

HRESULT PollGamepad(UINT index, GamepadState* state) {
  auto& platform = recording::Platform();
  platform.Record({recording::CallKind::PollGamepad, nullptr, 0, 0, index});
  ++platform.pollGamepadCount;
  if (index >= kGamepadCount) return E_INVALIDARG;
  if (FAILED(platform.padResult)) return platform.padResult;
  *state = platform.pads[index];
  return S_OK;
}
