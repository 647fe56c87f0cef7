// The base camera: message handling, key map, gamepad choice, cursor tracking and motion.
#include "camera/base_camera.h"

#include <cmath>

#include "platform/framework/framework_state.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"

namespace {

// Collects keyboard, mouse and gamepad input and turns it into a movement velocity and a turn
// rate. HandleInputMessage records state as messages arrive; in its update a subclass calls
// GatherInput, which samples that state together with the cursor and the pads, and then
// UpdateMotion. That order matters, because UpdateMotion reads the direction, sticks and cursor
// average that GatherInput leaves behind. Applying the velocity to the eye and target is left to
// the subclass.
constexpr int kActionCount = 8;

bool ShowsInput(const GamepadState& pad) {
  // No dead zone is applied here: a thumb value of 1 already counts as use.
  return pad.buttons != 0 || pad.leftTrigger != 0 || pad.rightTrigger != 0 || pad.thumbLX != 0 ||
         pad.thumbLY != 0 || pad.thumbRX != 0 || pad.thumbRY != 0;
}

}  // namespace

CBaseCamera::CBaseCamera() {
  CBaseCamera::SetViewPoint(D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 1.0f));
  CBaseCamera::SetProjection(fovY, aspect, zNear, zFar);
  GetCursorPos(&prevCursor);
}

LRESULT CBaseCamera::HandleInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto pressButton = [&](INT mask, bool& held) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (PtInRect(&pressRect, point)) {
      heldButtons |= mask;
      held = true;
    }
    // Capture and the cursor reading happen even for a press outside pressRect. Restarting from
    // the present position keeps motion made before the press out of the first delta.
    SetCapture(window);
    GetCursorPos(&prevCursor);
  };
  const auto releaseButton = [&](INT mask, bool& held) {
    heldButtons &= ~mask;
    held = false;
    // Capture stays while another button is down, so a drag with two buttons goes on after one is
    // let go.
    if (!leftHeld && !middleHeld && !rightHeld) ReleaseCapture();
  };

  switch (message) {
    case WM_KEYDOWN: {
      const CameraAction action = ActionForKey(static_cast<UINT>(wParam));
      // Holding a key sends repeated key-down messages; counting only the first keeps heldKeyCount
      // from growing with them.
      if (action != CameraAction::NoAction && !IsHeld(action)) {
        actionHeld[static_cast<int>(action)] = true;
        ++heldKeyCount;
      }
      return 0;
    }
    case WM_KEYUP: {
      // No check of actionHeld: a release whose press was never seen still counts down.
      const CameraAction action = ActionForKey(static_cast<UINT>(wParam));
      // NoAction is 255, so this bound keeps it from indexing past the eight flags.
      if (static_cast<int>(action) < kActionCount) {
        actionHeld[static_cast<int>(action)] = false;
        --heldKeyCount;
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressButton(ButtonMaskLeft, leftHeld);
      return 1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      pressButton(ButtonMaskMiddle, middleHeld);
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      pressButton(ButtonMaskRight, rightHeld);
      return 1;
    case WM_LBUTTONUP:
      releaseButton(ButtonMaskLeft, leftHeld);
      return 0;
    case WM_MBUTTONUP:
      releaseButton(ButtonMaskMiddle, middleHeld);
      return 0;
    case WM_RBUTTONUP:
      releaseButton(ButtonMaskRight, rightHeld);
      return 0;
    case WM_MOUSEWHEEL:
      // Steps add up until a subclass uses and clears the total, so several messages between two
      // updates are not lost.
      wheelTotal += GET_WHEEL_DELTA_WPARAM(wParam);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture. If it is another one, the button releases may
      // never arrive here, so the held state is dropped now.
      if (reinterpret_cast<HWND>(lParam) != window && (heldButtons & ButtonMaskButtons) != 0) {
        leftHeld = middleHeld = rightHeld = false;
        heldButtons &= ~ButtonMaskButtons;
        ReleaseCapture();
      }
      return 0;
    default:
      return 0;
  }
}

void CBaseCamera::ResetView() { SetViewPoint(homeEyePoint, homeTargetPoint); }

void CBaseCamera::SetViewPoint(const D3DXVECTOR3& eye, const D3DXVECTOR3& target) {
  // ResetView passes the home members themselves, so a vector may be assigned to itself here,
  // which does no harm.
  eyePoint = homeEyePoint = eye;
  targetPoint = homeTargetPoint = target;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtLH(&viewMatrix, &eyePoint, &targetPoint, &up);

  D3DXMATRIX viewToWorld{};  // stays zero for an eye on the target: yaw and pitch 0
  D3DXMatrixInverse(&viewToWorld, nullptr, &viewMatrix);
  // The third row of the inverted view is the camera's forward axis in world space.
  const D3DXVECTOR3 direction(viewToWorld._31, viewToWorld._32, viewToWorld._33);
  // Looking along +x gives a yaw of pi/2, and looking upwards gives a negative pitch.
  yaw = std::atan2(direction.x, direction.z);
  pitch =
      -std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z));
}

void CBaseCamera::SetProjection(float newFovY, float newAspect, float newZNear, float newZFar) {
  fovY = newFovY;
  aspect = newAspect;
  zNear = newZNear;
  zFar = newZFar;
  D3DXMatrixPerspectiveFovLH(&projectionMatrix, fovY, aspect, zNear, zFar);
}

void CBaseCamera::SetPressRect(const RECT& rect) { pressRect = rect; }

CameraAction CBaseCamera::ActionForKey(UINT virtualKey) {
  // The virtual key codes of letters equal their upper-case characters, so these cases match with
  // or without Shift.
  switch (virtualKey) {
    case VK_LEFT:
    case 'A':
    case VK_NUMPAD4:
      return CameraAction::SlideLeft;
    case VK_RIGHT:
    case 'D':
    case VK_NUMPAD6:
      return CameraAction::SlideRight;
    case VK_UP:
    case 'W':
    case VK_NUMPAD8:
      return CameraAction::Forward;
    case VK_DOWN:
    case 'S':
    case VK_NUMPAD2:
      return CameraAction::Backward;
    case VK_PRIOR:
    case 'E':
    case VK_NUMPAD9:
      return CameraAction::Rise;
    case VK_NEXT:
    case 'Q':
    case VK_NUMPAD3:
      return CameraAction::Sink;
    case VK_HOME:
      return CameraAction::Home;
    case VK_CONTROL:
      return CameraAction::Ctrl;
    default:
      return CameraAction::NoAction;
  }
}

const D3DXMATRIX& CBaseCamera::ViewMatrix() const { return viewMatrix; }

const D3DXMATRIX& CBaseCamera::ProjectionMatrix() const { return projectionMatrix; }

// The caller must rule out NoAction first, as HandleInputMessage does, because 255 lies outside
// the array.
bool CBaseCamera::IsHeld(CameraAction action) const { return actionHeld[static_cast<int>(action)]; }

void CBaseCamera::GatherInput(bool useKeys, bool useCursor) {
  keyMoveDirection = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  if (useKeys) {
    // Opposite keys add and subtract, so holding both cancels out.
    if (IsHeld(CameraAction::Forward)) keyMoveDirection.z += 1.0f;
    if (IsHeld(CameraAction::Backward)) keyMoveDirection.z -= 1.0f;
    if (verticalKeys) {
      if (IsHeld(CameraAction::Rise)) keyMoveDirection.y += 1.0f;
      if (IsHeld(CameraAction::Sink)) keyMoveDirection.y -= 1.0f;
    }
    if (IsHeld(CameraAction::SlideRight)) keyMoveDirection.x += 1.0f;
    if (IsHeld(CameraAction::SlideLeft)) keyMoveDirection.x -= 1.0f;
  }

  if (useCursor) TrackCursor();

  leftStick = rightStick = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  for (UINT i = 0; i < kGamepadCount; ++i) {
    PollGamepad(i, &pads[i]);  // a failed poll leaves the record as it was
    if (ShowsInput(pads[i])) padLastUsed[i] = DXUTGetTime();
  }

  // Most recently used wins; the strict comparison keeps the lowest index on ties.
  int chosen = -1;
  // A pad that was never used still has time 0, and starting from 0 with a strict comparison
  // leaves it out.
  double chosenTime = 0.0;
  for (UINT i = 0; i < kGamepadCount; ++i) {
    if (padLastUsed[i] > chosenTime) {
      chosen = static_cast<int>(i);
      chosenTime = padLastUsed[i];
    }
  }
  // The sticks were zeroed above, so they stay at rest here; a disconnected winner is not replaced
  // by the next most recent pad.
  if (chosen < 0 || !pads[chosen].connected) return;

  const GamepadState& pad = pads[chosen];
  // The stick's second axis goes into z, the forward axis, and not into y, so the left stick moves
  // along the view.
  leftStick = D3DXVECTOR3(pad.leftX, 0.0f, pad.leftY);
  rightStick = D3DXVECTOR3(pad.rightX, 0.0f, pad.rightY);
}

void CBaseCamera::TrackCursor() {
  POINT cursor = prevCursor;  // an unreadable cursor counts as no motion
  GetCursorPos(&cursor);
  const POINT delta{cursor.x - prevCursor.x, cursor.y - prevCursor.y};
  prevCursor = cursor;

  if (recentreCursor && DXUTIsActive()) {
    MONITORINFO monitorInfo{};
    monitorInfo.cbSize = sizeof(MONITORINFO);
    const HMONITOR monitor = MonitorFromWindow(DXUTGetHWND(), MONITOR_DEFAULTTONEAREST);
    if (GetMonitorInfoW(monitor, &monitorInfo)) {
      const RECT& area = monitorInfo.rcMonitor;
      const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
      SetCursorPos(centre.x, centre.y);
      // Measuring the next delta from the centre keeps the jump made by SetCursorPos from counting
      // as motion.
      prevCursor = centre;
    }
  }

  // An exponential average: with cursorSmoothFrames at 2, k is 0.5, so a single move of 8 pixels
  // gives 4, then 2, then 1 over the next still readings. cursorSmoothFrames must not be 0.
  const float k = 1.0f / cursorSmoothFrames;
  cursorDeltaAvg.x = delta.x * k + cursorDeltaAvg.x * (1.0f - k);
  cursorDeltaAvg.y = delta.y * k + cursorDeltaAvg.y * (1.0f - k);
  turnRate.x = cursorDeltaAvg.x * turnGain;
  turnRate.y = cursorDeltaAvg.y * turnGain;
}

void CBaseCamera::UpdateMotion(float elapsedSeconds) {
  turnRate.x = cursorDeltaAvg.x * turnGain + rightStick.x * 0.02f;
  turnRate.y = cursorDeltaAvg.y * turnGain - rightStick.z * 0.02f;

  D3DXVECTOR3 acceleration = keyMoveDirection + leftStick;
  // Unit length makes a diagonal no faster than a straight move: with moveGain 5, forward and
  // right together give about 3.54 on each axis. It also means that a half-pushed stick moves at
  // full speed.
  D3DXVec3Normalize(&acceleration, &acceleration);
  acceleration *= moveGain;

  if (!glideOn) {
    moveVelocity = acceleration;
    return;
  }
  if (D3DXVec3Length(&acceleration) > 0.0f) {
    moveVelocity = acceleration;
    glideLeft = glideTime;
    // Losing velocity / glideTime per second reaches zero just as glideLeft runs out: speed 5 with
    // 0.25 s loses 20 per second, so 0.1 s after release it is 3.
    glideSlowdown = acceleration / glideTime;
  } else if (glideLeft > 0.0f) {
    moveVelocity -= glideSlowdown * elapsedSeconds;
    glideLeft -= elapsedSeconds;
  } else {
    // Frame times seldom add up to exactly glideTime, so the small remainder or overshoot of the
    // last step is cleared here.
    moveVelocity = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  }
}
