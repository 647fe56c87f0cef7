// The abstract camera: view and projection, input state from window messages, gamepad
// polling, and the movement and turn input that a subclass applies in its Advance.
#pragma once

#include "platform/d3dx10/d3dx_math.h"
#include "platform/framework/gamepad.h"
#include "platform/win32/types.h"

// The index of a held action in actionHeld.
enum class CameraAction : BYTE {
  SlideLeft = 0,
  SlideRight = 1,
  Forward = 2,
  Backward = 3,
  Rise = 4,
  Sink = 5,
  Home = 6,
  Ctrl = 7,
  NoAction = 255,
};

// Mouse role bits: held buttons here, role masks in the model-viewer camera.
constexpr INT ButtonMaskLeft = 0x01;
constexpr INT ButtonMaskMiddle = 0x02;
constexpr INT ButtonMaskRight = 0x04;
constexpr INT ButtonMaskWheel = 0x08;
// The three buttons' bits together.
constexpr INT ButtonMaskButtons = ButtonMaskLeft | ButtonMaskMiddle | ButtonMaskRight;

class CBaseCamera {
 public:
  // Records held keys, held buttons, wheel motion and mouse capture. Returns 1 for a button
  // press or double click, 0 otherwise.
  virtual LRESULT HandleInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The per-frame update.
  virtual void Advance(float elapsedSeconds) = 0;
  // Back to the home viewpoint, through the overridable SetViewPoint.
  virtual void ResetView();
  // Sets the home and current eye and target, the view matrix, yaw and pitch.
  virtual void SetViewPoint(const D3DXVECTOR3& eye, const D3DXVECTOR3& target);
  virtual void SetProjection(float fovY, float aspect, float zNear, float zFar);
  // The client rectangle in which button presses count.
  virtual void SetPressRect(const RECT& rect);
  virtual CameraAction ActionForKey(UINT virtualKey);

  const D3DXMATRIX& ViewMatrix() const;
  const D3DXMATRIX& ProjectionMatrix() const;

 protected:
  struct Float2 {
    float x;
    float y;
  };

  CBaseCamera();
  // Held by value in its owner and never deleted through a base pointer.
  ~CBaseCamera() = default;

  // Builds keyMoveDirection, tracks the cursor, polls all four gamepads and takes the sticks
  // of the most recently used one.
  void GatherInput(bool useKeys, bool useCursor);
  // Reads the cursor's motion since the previous reading into the smoothed average.
  void TrackCursor();
  // Turns the gathered input into turnRate and moveVelocity.
  void UpdateMotion(float elapsedSeconds);

  bool IsHeld(CameraAction action) const;

  D3DXMATRIX viewMatrix;
  D3DXMATRIX projectionMatrix;
  GamepadState pads[kGamepadCount]{};
  D3DXVECTOR3 leftStick{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 rightStick{0.0f, 0.0f, 0.0f};
  double padLastUsed[kGamepadCount]{};
  INT heldKeyCount = 0;
  bool actionHeld[8]{};
  D3DXVECTOR3 keyMoveDirection{0.0f, 0.0f, 0.0f};
  POINT prevCursor{0, 0};
  bool leftHeld = false;
  bool middleHeld = false;
  bool rightHeld = false;
  INT heldButtons = 0;
  INT wheelTotal = 0;
  Float2 cursorDeltaAvg{0.0f, 0.0f};
  float cursorSmoothFrames = 2.0f;
  D3DXVECTOR3 homeEyePoint{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 homeTargetPoint{0.0f, 0.0f, 1.0f};
  D3DXVECTOR3 eyePoint{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 targetPoint{0.0f, 0.0f, 1.0f};
  float yaw = 0.0f;
  float pitch = 0.0f;
  RECT pressRect{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
  D3DXVECTOR3 moveVelocity{0.0f, 0.0f, 0.0f};
  bool glideOn = false;
  D3DXVECTOR3 glideSlowdown{0.0f, 0.0f, 0.0f};
  float glideLeft = 0.0f;
  float glideTime = 0.25f;
  Float2 turnRate{0.0f, 0.0f};
  float fovY = 0.7853982f;
  float aspect = 1.0f;
  float zNear = 1.0f;
  float zFar = 1000.0f;
  float turnGain = 0.01f;
  float moveGain = 5.0f;
  bool keyMoves = true;
  bool verticalKeys = true;
  bool clampTarget = false;
  D3DXVECTOR3 clampMin{-1.0f, -1.0f, -1.0f};
  D3DXVECTOR3 clampMax{1.0f, 1.0f, 1.0f};
  bool recentreCursor = false;
};
