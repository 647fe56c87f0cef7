// PollGamepad over SDL's game controller API. Controllers take the lowest free index
// 0 to 3 when they appear and keep it until they are unplugged, as XInput's slots do.
#include "platform/framework/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The comparison is strict: 30 is still released, 31 is pressed.
constexpr BYTE kTriggerThreshold = 30;  // a trigger counts as pressed above this

// Pairs SDL's buttons with the bits of GamepadState::buttons. A button without a row here is never
// reported.
constexpr std::pair<SDL_GameControllerButton, WORD> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, GAMEPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, GAMEPAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GAMEPAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GAMEPAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, GAMEPAD_Y},
};

// Owns the opened controllers, a null slot being free. Start must have succeeded before Refresh,
// and Refresh brings the slots up to date before At reads one.
class ControllerSlots {
 public:
  // Controllers are closed while their subsystem still runs. The quit balances only an
  // initialisation that succeeded.
  ~ControllerSlots() {
    for (SDL_GameController*& controller : slots_) close(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  bool Start() {
    if (started_) return true;
    // A failure is remembered, so polling every frame neither retries nor repeats the message.
    if (startFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "PollGamepad: SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) failed: %s\n",
                   SDL_GetError());
      startFailed_ = true;
      return false;
    }
    started_ = true;
    return true;
  }

  // Drops unplugged controllers and seats new ones.
  void Refresh() {
    // Polls SDL directly, so attachment, buttons and axes are current without relying on the event
    // loop.
    SDL_GameControllerUpdate();
    // Dropping comes before seating, so a slot freed here can take a new controller in the same
    // poll. The remaining controllers do not move.
    for (SDL_GameController*& controller : slots_) {
      if (controller != nullptr && !SDL_GameControllerGetAttached(controller)) close(controller);
    }
    bool seatedAny = false;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      // Device indices shift as joysticks come and go, so a seated controller is recognised by its
      // instance ID.
      if (SDL_IsGameController(device) && !isSeated(SDL_JoystickGetDeviceInstanceID(device))) {
        // seat stands first because || would otherwise skip it once one controller had been
        // seated, leaving a second new one out.
        seatedAny = seat(device) || seatedAny;
      }
    }
    // A controller just opened shows its current axes only after one more update.
    if (seatedAny) SDL_GameControllerUpdate();
  }

  // Does no range check; PollGamepad has already rejected an index of kGamepadCount or more.
  SDL_GameController* At(UINT index) const { return slots_[index]; }

 private:
  // Takes the slot by reference, so closing also marks it free.
  static void close(SDL_GameController*& controller) {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    controller = nullptr;
  }

  bool isSeated(SDL_JoystickID id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](SDL_GameController* controller) {
      return controller != nullptr &&
             SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
    });
  }

  bool seat(int device) {
    const auto freeSlot = std::find(slots_.begin(), slots_.end(), nullptr);
    // With every slot taken the controller stays unopened; later polls try it again.
    if (freeSlot == slots_.end()) return false;
    *freeSlot = SDL_GameControllerOpen(device);
    // A failed open has stored null, so the slot is still free.
    if (*freeSlot == nullptr) {
      std::fprintf(stderr, "PollGamepad: SDL_GameControllerOpen(%d) failed: %s\n", device,
                   SDL_GetError());
      return false;
    }
    return true;
  }

  std::array<SDL_GameController*, kGamepadCount> slots_{};
  bool started_ = false;
  bool startFailed_ = false;
};

// Built on the first valid poll, so a program that never polls never starts the controller
// subsystem.
ControllerSlots& Slots() {
  static ControllerSlots slots;
  return slots;
}

// Works on one axis at a time and does not rescale: with a dead zone of 8000, 7999 becomes 0 but
// 8000 stays 8000.
SHORT AfterDeadZone(SHORT axis, SHORT deadZone) { return axis > -deadZone && axis < deadZone ? 0 : axis; }

// SDL's +y is down; XInput's is up. -(-32768) does not fit and becomes 32767.
SHORT Upwards(Sint16 axis) { return static_cast<SHORT>(std::min(32767, -static_cast<int>(axis))); }

// SDL's triggers read 0 to 32767.
BYTE TriggerByte(Sint16 axis) {
  // Adding 16383, half the divisor, rounds to nearest: 64 gives 0, 65 gives 1 and 32767 gives 255.
  // Negative readings count as 0.
  return static_cast<BYTE>((std::max(0, static_cast<int>(axis)) * 255 + 16383) / 32767);
}

void ReadController(SDL_GameController* controller, GamepadState* state) {
  WORD buttons = 0;
  for (const auto& [button, bit] : kButtons) {
    if (SDL_GameControllerGetButton(controller, button)) buttons |= bit;
  }
  state->buttons = buttons;
  state->leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state->rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  const auto axis = [controller](SDL_GameControllerAxis which) {
    return SDL_GameControllerGetAxis(controller, which);
  };
  state->thumbLX = AfterDeadZone(axis(SDL_CONTROLLER_AXIS_LEFTX), GAMEPAD_LEFT_THUMB_DEADZONE);
  state->thumbLY = AfterDeadZone(Upwards(axis(SDL_CONTROLLER_AXIS_LEFTY)), GAMEPAD_LEFT_THUMB_DEADZONE);
  state->thumbRX = AfterDeadZone(axis(SDL_CONTROLLER_AXIS_RIGHTX), GAMEPAD_RIGHT_THUMB_DEADZONE);
  state->thumbRY = AfterDeadZone(Upwards(axis(SDL_CONTROLLER_AXIS_RIGHTY)), GAMEPAD_RIGHT_THUMB_DEADZONE);
  // The floats come from the values after the dead zone, so a stick at rest reads exactly 0.
  constexpr float kScale = 1.0f / 32767.0f;
  state->leftX = state->thumbLX * kScale;
  state->leftY = state->thumbLY * kScale;
  state->rightX = state->thumbRX * kScale;
  state->rightY = state->thumbRY * kScale;
}

// Read only when a controller connects; later polls keep the values in the state.
void ReadCapabilities(SDL_GameController* controller, GamepadState* state) {
  state->capabilityType = GAMEPAD_DEVTYPE_GAMEPAD;
  state->capabilityFlags = SDL_GameControllerHasRumble(controller) ? GAMEPAD_CAPS_FFB_SUPPORTED : 0;
}

void UpdateEdges(GamepadState* state) {
  // XOR keeps the bits that changed and AND those now down: from 0101 to 0110 gives 0010. This
  // must come before lastButtons is overwritten.
  state->pressedButtons = (state->lastButtons ^ state->buttons) & state->buttons;
  state->lastButtons = state->buttons;
  // True only in the poll that crosses the threshold: 20 to 40 sets it, 40 to 50 does not.
  state->leftTriggerPressed =
      state->leftTrigger > kTriggerThreshold && state->lastLeftTrigger <= kTriggerThreshold;
  state->rightTriggerPressed =
      state->rightTrigger > kTriggerThreshold && state->lastRightTrigger <= kTriggerThreshold;
  state->lastLeftTrigger = state->leftTrigger;
  state->lastRightTrigger = state->rightTrigger;
}

}  // namespace

// The state carries the previous poll's readings, so the caller keeps one per index and passes it
// back each time, zeroed before the first call. An empty slot is a success with connected false.
HRESULT PollGamepad(UINT index, GamepadState* state) {
  if (index >= kGamepadCount || state == nullptr) return E_INVALIDARG;
  ControllerSlots& slots = Slots();
  if (!slots.Start()) return E_FAIL;
  slots.Refresh();
  SDL_GameController* controller = slots.At(index);
  const bool wasConnected = state->connected;
  if (controller == nullptr) {
    // True for one poll only, since connected is cleared below. The readings keep their last
    // values until a reconnect clears them.
    state->removed = wasConnected;
    state->inserted = false;
    state->connected = false;
    return S_OK;
  }
  if (!wasConnected) {
    // Clears the previous connection's readings, so a button already held on connecting counts as
    // pressed in this poll. wasConnected was saved beforehand because this wipes connected too.
    std::memset(state, 0, sizeof(*state));
    ReadCapabilities(controller, state);
  }
  state->inserted = !wasConnected;
  state->removed = false;
  state->connected = true;
  ReadController(controller, state);
  // Must follow ReadController, whose new readings it compares with the last ones.
  UpdateEdges(state);
  return S_OK;
}
