// The model-viewer camera: ball roles, zoom, and the per-update rebuild of view and world.
#include "camera/model_viewer_camera.h"

#include <limits>

#include "platform/win32/window_messages.h"

namespace {

// Orbits a camera around a target point and lets mouse drags turn the model. HandleInputMessage
// feeds two arcballs by button role and raises needsUpdate; Advance returns early unless that flag
// is set or the held-key count is nonzero, then gathers input, zooms, places the eye and rebuilds
// the view. The model frame comes last because it needs the finished view matrix and the new
// target. TurnModelFrame applies only the change since the last good update, and SettleModelFrame
// then makes the axes perpendicular again.
D3DXMATRIX Identity() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return identity;
}

// False, leaving inverse alone, when m has none (a view whose numbers overflowed, say).
bool Invert(const D3DXMATRIX& m, D3DXMATRIX& inverse) {
  return D3DXMatrixInverse(&inverse, nullptr, &m) != nullptr;
}

// Meant for pure rotations, as in Advance: TransformCoord would also add the translation row of
// the matrix to a direction.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 result;
  D3DXVec3TransformCoord(&result, &v, &m);
  return result;
}

D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) {
  return D3DXVECTOR3(m(row, 0), m(row, 1), m(row, 2));
}

void SetRow(D3DXMATRIX& m, int row, const D3DXVECTOR3& v) {
  m(row, 0) = v.x;
  m(row, 1) = v.y;
  m(row, 2) = v.z;
}

// Raised to lowest first, then lowered to highest.
float RaiseThenLower(float value, float lowest, float highest) {
  if (value < lowest) value = lowest;
  if (value > highest) value = highest;
  return value;
}

// The role bit of a button message, or 0 for any other message.
INT ButtonOfPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return ButtonMaskLeft;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return ButtonMaskMiddle;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return ButtonMaskRight;
    default:
      return 0;
  }
}

INT ButtonOfRelease(UINT message) {
  switch (message) {
    case WM_LBUTTONUP:
      return ButtonMaskLeft;
    case WM_MBUTTONUP:
      return ButtonMaskMiddle;
    case WM_RBUTTONUP:
      return ButtonMaskRight;
    default:
      return 0;
  }
}

}  // namespace

CModelViewerCamera::CModelViewerCamera()
    : prevModelTurn(Identity()),
      modelFrame(Identity()),
      worldMatrix(Identity()),
      prevCameraTurn(Identity()) {
  // GatherInput then ignores the movement keys, though a held one still raises heldKeyCount and so
  // keeps Advance running.
  keyMoves = false;
}

LRESULT CModelViewerCamera::HandleInputMessage(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  // The base runs first to update the held buttons and the wheel total. Its return of 1 for a
  // press is dropped, as this override answers 0 to every message.
  CBaseCamera::HandleInputMessage(window, message, wParam, lParam);
  const INT x = GET_X_LPARAM(lParam);
  const INT y = GET_Y_LPARAM(lParam);

  if (const INT pressed = ButtonOfPress(message); pressed != 0) {
    if ((modelButtons & pressed) != 0) modelBall.BeginDrag(x, y);
    if ((cameraButtons & pressed) != 0) cameraBall.BeginDrag(x, y);
    needsUpdate = true;
  } else if (const INT released = ButtonOfRelease(message); released != 0) {
    if ((modelButtons & released) != 0) modelBall.EndDrag();
    if ((cameraButtons & released) != 0) cameraBall.EndDrag();
    needsUpdate = true;
  } else if (message == WM_MOUSEMOVE) {
    // Both balls get every move; one without a drag in progress ignores it.
    modelBall.Drag(x, y);
    cameraBall.Drag(x, y);
    needsUpdate = true;
  } else if (message == WM_MOUSEWHEEL) {
    needsUpdate = true;
  } else if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != window) {
    // The button release may go to the window that took the capture, so the drags end here instead
    // of waiting for it.
    if ((modelButtons & ButtonMaskButtons) != 0) modelBall.EndDrag();
    if ((cameraButtons & ButtonMaskButtons) != 0) cameraBall.EndDrag();
  }
  return 0;
}

void CModelViewerCamera::SetViewPoint(const D3DXVECTOR3& eye, const D3DXVECTOR3& target) {
  CBaseCamera::SetViewPoint(eye, target);

  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXMATRIX lookAt;
  D3DXMatrixLookAtLH(&lookAt, &eye, &target, &up);
  D3DXQUATERNION lookAtTurn;
  // Seeding the ball with the view's rotation lets the next camera drag continue from this
  // viewpoint.
  D3DXQuaternionRotationMatrix(&lookAtTurn, &lookAt);
  cameraBall.SetOrientation(lookAtTurn);

  const D3DXVECTOR3 eyeToTarget = target - eye;
  distance = homeDistance = D3DXVec3Length(&eyeToTarget);
  // Each call puts the zoom limits back, so other limits have to be set after it. An eye closer
  // than 1 to the target is moved out to 1 by ApplyZoom in the next update.
  minDistance = 1.0f;
  maxDistance = std::numeric_limits<float>::max();
  needsUpdate = true;
}

void CModelViewerCamera::ResetView() {
  SetViewPoint(homeEyePoint, homeTargetPoint);
  worldMatrix = modelFrame = prevModelTurn = prevCameraTurn = Identity();
  distance = homeDistance;
  modelBall.ResetBall();
  cameraBall.ResetBall();
}

void CModelViewerCamera::SetPressRect(const RECT& rect) {
  CBaseCamera::SetPressRect(rect);
  const INT width = rect.right - rect.left;
  const INT height = rect.bottom - rect.top;
  modelBall.SetWindowOrigin(rect.left, rect.top);
  modelBall.SetWindowSize(width, height, 0.9f);
  cameraBall.SetWindowOrigin(rect.left, rect.top);
  cameraBall.SetWindowSize(width, height, 0.9f);
}

void CModelViewerCamera::SetWindowSize(INT width, INT height, float ballRadius) {
  modelBall.SetWindowSize(width, height, ballRadius);
  cameraBall.SetWindowSize(width, height, ballRadius);
}

// The masks may overlap: a button in both modelRoles and cameraRoles drags both balls at once.
void CModelViewerCamera::SetMouseButtonRoles(INT modelRoles, INT zoomRoles, INT cameraRoles) {
  modelButtons = modelRoles;
  zoomButtons = zoomRoles;
  cameraButtons = cameraRoles;
}

const D3DXMATRIX& CModelViewerCamera::WorldMatrix() const { return worldMatrix; }

void CModelViewerCamera::Advance(float elapsedSeconds) {
  // ResetView raises needsUpdate through SetViewPoint, so the reset view is rebuilt in this same
  // call.
  if (IsHeld(CameraAction::Home)) ResetView();
  if (!needsUpdate && heldKeyCount == 0) return;

  needsUpdate = false;
  // The cursor is tracked only while a button is held.
  GatherInput(keyMoves, heldButtons != 0);
  UpdateMotion(elapsedSeconds);
  const D3DXVECTOR3 step = moveVelocity * elapsedSeconds;  // in camera axes

  ApplyZoom();

  // A turn that cannot be inverted keeps the last good one.
  D3DXMATRIX cameraTurn = prevCameraTurn;
  // The ball holds the world-to-camera rotation, so its inverse carries camera axes into world
  // space, as up, ahead and the step need.
  Invert(cameraBall.TurnMatrix(), cameraTurn);
  // Taking up from the same turn as ahead keeps the two perpendicular, so the look-at stays
  // defined even when looking straight up or down.
  const D3DXVECTOR3 up = Transform(D3DXVECTOR3(0.0f, 1.0f, 0.0f), cameraTurn);
  const D3DXVECTOR3 ahead = Transform(D3DXVECTOR3(0.0f, 0.0f, 1.0f), cameraTurn);
  targetPoint += Transform(step, cameraTurn);
  if (clampTarget) {
    targetPoint.x = RaiseThenLower(targetPoint.x, clampMin.x, clampMax.x);
    targetPoint.y = RaiseThenLower(targetPoint.y, clampMin.y, clampMax.y);
    targetPoint.z = RaiseThenLower(targetPoint.z, clampMin.z, clampMax.z);
  }
  // Computed after the clamp, so that the eye keeps its distance from the target actually used.
  eyePoint = targetPoint - ahead * distance;
  D3DXMatrixLookAtLH(&viewMatrix, &eyePoint, &targetPoint, &up);

  TurnModelFrame(cameraTurn);
  SettleModelFrame();

  D3DXMATRIX unpivot;
  // Moving modelPivot to the origin first makes the model turn about that point, which modelFrame
  // then places on the target.
  D3DXMatrixTranslation(&unpivot, -modelPivot.x, -modelPivot.y, -modelPivot.z);
  D3DXMatrixMultiply(&worldMatrix, &unpivot, &modelFrame);
}

void CModelViewerCamera::ApplyZoom() {
  // The roles are compared for equality, so any further bit in zoomButtons turns wheel zoom off.
  // One notch of 120 forward takes a tenth off the distance: 10 becomes 9.
  if (wheelTotal != 0 && zoomButtons == ButtonMaskWheel)
    distance = distance - wheelTotal * distance * 0.1f * (1.0f / 120.0f);
  // The upper limit first, so the lower one wins if they cross.
  if (distance > maxDistance) distance = maxDistance;
  // This also catches many notches in one update: ten bring the distance to 0, and more would put
  // the eye beyond the target.
  if (minDistance > distance) distance = minDistance;
  // Cleared even when the wheel has no zoom role, so that old steps cannot act after a change of
  // roles.
  wheelTotal = 0;
}

void CModelViewerCamera::TurnModelFrame(const D3DXMATRIX& cameraTurn) {
  // Without these inverses the frame keeps its last good turn; the next good view carries
  // every change since then, as the previous turns stay those of the last good update.
  D3DXMATRIX viewTurn, prevModelTurnInverse, prevCameraTurnInverse;
  if (!Invert(viewMatrix, viewTurn) || !Invert(prevModelTurn, prevModelTurnInverse) ||
      !Invert(prevCameraTurn, prevCameraTurnInverse))
    return;
  viewTurn._41 = viewTurn._42 = viewTurn._43 = 0.0f;
  const D3DXMATRIX modelTurn = modelBall.TurnMatrix();

  // Row vectors: the left factor acts first.
  const D3DXMATRIX turnDelta = viewMatrix * prevModelTurnInverse * modelTurn * viewTurn;
  // The delta goes into camera axes, undoes the previous ball turn, applies the new one and
  // returns to world axes, so the model turns as the drag looks on screen. With an unmoved ball
  // its rotation is the identity. SettleModelFrame overwrites the translation left over from the
  // view.
  modelFrame = modelFrame * turnDelta;

  if (cameraBall.IsDragging() && modelFollowsCamera && !IsHeld(CameraAction::Ctrl))
    modelFrame = modelFrame * (prevCameraTurnInverse * cameraTurn);

  // Saved even when the model did not follow the camera, so releasing Ctrl does not apply the
  // skipped turn in one jump.
  prevCameraTurn = cameraTurn;
  prevModelTurn = modelTurn;
}

void CModelViewerCamera::SettleModelFrame() {
  // Repeated products let rounding errors skew and scale the axes. The direction of right is kept,
  // and the other two are rebuilt around it.
  D3DXVECTOR3 right = Row(modelFrame, 0);
  const D3DXVECTOR3 ahead = Row(modelFrame, 2);
  D3DXVec3Normalize(&right, &right);
  D3DXVECTOR3 up;
  // The order of the factors keeps the axes from being mirrored: ahead (0, 0, 1) crossed with
  // right (1, 0, 0) gives up (0, 1, 0).
  D3DXVec3Cross(&up, &ahead, &right);
  D3DXVec3Normalize(&up, &up);
  D3DXVECTOR3 newAhead;
  D3DXVec3Cross(&newAhead, &right, &up);  // unit already, not normalised again

  SetRow(modelFrame, 0, right);
  SetRow(modelFrame, 1, up);
  SetRow(modelFrame, 2, newAhead);
  // The frame's origin follows the target, so the model stays at the centre of the orbit when the
  // target moves.
  SetRow(modelFrame, 3, targetPoint);
}
