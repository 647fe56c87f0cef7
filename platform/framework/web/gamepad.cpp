// PollGamepad in the browser: the page offers no game controller, so every slot reads as
// not connected (the viewer's camera then takes the mouse and keys only).
#include "platform/framework/gamepad.h"

HRESULT PollGamepad(UINT index, GamepadState* state) {
  if (index >= kGamepadCount || state == nullptr) return E_INVALIDARG;
  state->removed = state->connected;
  state->inserted = false;
  state->connected = false;
  state->pressedButtons = 0;
  state->leftTriggerPressed = false;
  state->rightTriggerPressed = false;
  return S_OK;
}
