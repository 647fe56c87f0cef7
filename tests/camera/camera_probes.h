// Test subclasses that open the cameras' protected state, and the fixture that gives each
// camera a freshly reset recording platform to be constructed against.
#pragma once

#include <gtest/gtest.h>

#include "camera/base_camera.h"
#include "camera/model_viewer_camera.h"
#include "tests/support/recording_platform.h"

// A base camera whose Advance does nothing; records the SetViewPoint calls it sees.
class BaseCameraProbe : public CBaseCamera {
 public:
  void Advance(float) override {}
  void SetViewPoint(const D3DXVECTOR3& eye, const D3DXVECTOR3& target) override {
    ++viewPointCalls;
    CBaseCamera::SetViewPoint(eye, target);
  }

  int viewPointCalls = 0;

  using CBaseCamera::GatherInput;
  using CBaseCamera::TrackCursor;
  using CBaseCamera::UpdateMotion;

  using CBaseCamera::actionHeld;
  using CBaseCamera::cursorDeltaAvg;
  using CBaseCamera::eyePoint;
  using CBaseCamera::glideLeft;
  using CBaseCamera::glideOn;
  using CBaseCamera::heldButtons;
  using CBaseCamera::heldKeyCount;
  using CBaseCamera::homeEyePoint;
  using CBaseCamera::homeTargetPoint;
  using CBaseCamera::keyMoveDirection;
  using CBaseCamera::keyMoves;
  using CBaseCamera::leftHeld;
  using CBaseCamera::leftStick;
  using CBaseCamera::middleHeld;
  using CBaseCamera::moveVelocity;
  using CBaseCamera::padLastUsed;
  using CBaseCamera::pitch;
  using CBaseCamera::pressRect;
  using CBaseCamera::prevCursor;
  using CBaseCamera::recentreCursor;
  using CBaseCamera::rightHeld;
  using CBaseCamera::rightStick;
  using CBaseCamera::targetPoint;
  using CBaseCamera::turnRate;
  using CBaseCamera::verticalKeys;
  using CBaseCamera::wheelTotal;
  using CBaseCamera::yaw;
};

class ModelViewerProbe : public CModelViewerCamera {
 public:
  using CBaseCamera::eyePoint;
  using CBaseCamera::heldButtons;
  using CBaseCamera::heldKeyCount;
  using CBaseCamera::keyMoves;
  using CBaseCamera::pressRect;
  using CBaseCamera::targetPoint;
  using CBaseCamera::viewMatrix;
  using CBaseCamera::wheelTotal;
  using CModelViewerCamera::cameraBall;
  using CModelViewerCamera::distance;
  using CModelViewerCamera::homeDistance;
  using CModelViewerCamera::maxDistance;
  using CModelViewerCamera::minDistance;
  using CModelViewerCamera::modelFollowsCamera;
  using CModelViewerCamera::modelFrame;
  using CModelViewerCamera::needsUpdate;
};

// Resets the recording platform before the members of a fixture are constructed.
struct FreshPlatform {
  FreshPlatform() { recording::ResetPlatform(); }
};
