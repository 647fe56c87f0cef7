// The model-viewer camera: the eye orbits a target point by an arcball drag, the wheel zooms,
// and a second arcball turns a model frame from which it derives a world matrix.
#pragma once

#include <limits>

#include "camera/arc_ball.h"
#include "camera/base_camera.h"

class CModelViewerCamera : public CBaseCamera {
 public:
  CModelViewerCamera();

  // Drives both balls by their role masks and marks the camera for update on mouse input.
  // Always returns 0.
  LRESULT HandleInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Rebuilds the view and world matrices, only when input arrived or a mapped key is held.
  void Advance(float elapsedSeconds) override;
  // Home target and distance, looking along +z; both balls reset to identity and radius 1.
  void ResetView() override;
  // Also sets the camera ball's orientation and the distance from the two points.
  void SetViewPoint(const D3DXVECTOR3& eye, const D3DXVECTOR3& target) override;
  // Also places both balls on the rectangle, with radius 0.9.
  void SetPressRect(const RECT& rect) override;

  // Sizes both balls; their corners stay.
  void SetWindowSize(INT width, INT height, float ballRadius);
  // Each mask is a combination of ButtonMaskLeft, ButtonMaskMiddle and ButtonMaskRight; the
  // wheel zooms only when zoom is exactly ButtonMaskWheel.
  void SetMouseButtonRoles(INT modelRoles, INT zoomRoles, INT cameraRoles);
  const D3DXMATRIX& WorldMatrix() const;

 protected:
  CArcBall modelBall;
  CArcBall cameraBall;
  D3DXVECTOR3 modelPivot{0.0f, 0.0f, 0.0f};
  D3DXMATRIX prevModelTurn;
  D3DXMATRIX modelFrame;
  D3DXMATRIX worldMatrix;
  INT modelButtons = ButtonMaskLeft;
  INT zoomButtons = ButtonMaskWheel;
  INT cameraButtons = ButtonMaskRight;
  bool modelFollowsCamera = false;
  float distance = 5.0f;
  float homeDistance = 5.0f;
  float minDistance = 1.0f;
  float maxDistance = std::numeric_limits<float>::max();
  bool needsUpdate = true;
  D3DXMATRIX prevCameraTurn;

 private:
  // Advance's zoom step and its limits.
  void ApplyZoom();
  // Carries the model ball's change since the previous update, and the camera's turn when
  // the model follows it, into modelFrame.
  void TurnModelFrame(const D3DXMATRIX& cameraTurn);
  // Re-orthonormalises the rotation rows of modelFrame and places it at the target point.
  void SettleModelFrame();
};
