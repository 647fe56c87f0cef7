// A model-viewer camera set up the way the hydrogen scene sets it up, and the scene's home
// view worked out by hand for comparison.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "tests/camera/camera_messages.h"
#include "tests/camera/camera_probes.h"
#include "tests/camera/math_expect.h"

namespace camera_test {

inline const D3DXVECTOR3 kHomeEye(0, 3, -6);
inline const D3DXVECTOR3 kHomeTarget(0, 0, 0);
inline const float kHomeDistance = std::sqrt(45.0f);

// The home view's axes in world space: looking down at the target, right is +x.
inline const D3DXVECTOR3 kHomeAhead = D3DXVECTOR3(0, -1, 2) / std::sqrt(5.0f);
inline const D3DXVECTOR3 kHomeUp = D3DXVECTOR3(0, 2, 1) / std::sqrt(5.0f);
inline const D3DXVECTOR3 kHomeRight(1, 0, 0);

// The view after the camera has turned by an angle about its own vertical axis, toward its
// right for a positive angle, still looking at the home target from the home distance.
inline D3DXMATRIX HomeViewTurnedRight(float angle) {
  const D3DXVECTOR3 ahead = kHomeAhead * std::cos(angle) + kHomeRight * std::sin(angle);
  return LookAt(kHomeTarget - ahead * kHomeDistance, kHomeTarget, kHomeUp);
}

class SceneCameraTest : public FreshPlatform, public ::testing::Test {
 protected:
  SceneCameraTest() {
    camera.SetViewPoint(kHomeEye, kHomeTarget);
    camera.SetProjection(0.7853982f, 640.0f / 480.0f, 0.1f, 100.0f);
    camera.SetWindowSize(640, 480, 0.9f);
    camera.SetMouseButtonRoles(ButtonMaskMiddle, ButtonMaskWheel, ButtonMaskLeft);
  }

  // Whether this Advance was an update, told by its gamepad polls.
  bool AdvanceUpdates(float elapsed = 1.0f / 60.0f) {
    const int pollsBefore = recording::Platform().pollGamepadCount;
    camera.Advance(elapsed);
    return recording::Platform().pollGamepadCount != pollsBefore;
  }

  // A left drag from the window's centre to the point 144 pixels right of it.
  void DragSixtyDegrees(UINT downMessage = WM_LBUTTONDOWN) {
    DragWith(camera, downMessage, 320, 240, 464, 240);
  }

  // The eye's distance from the target, read from the view matrix.
  float EyeDistance() const {
    D3DXMATRIX viewToWorld;
    D3DXMatrixInverse(&viewToWorld, nullptr, &camera.ViewMatrix());
    const D3DXVECTOR3 eye(viewToWorld._41, viewToWorld._42, viewToWorld._43);
    const D3DXVECTOR3 toTarget = eye - camera.targetPoint;
    return D3DXVec3Length(&toTarget);
  }

  ModelViewerProbe camera;
};

}  // namespace camera_test
