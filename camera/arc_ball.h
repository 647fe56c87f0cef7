// A virtual trackball that turns mouse drags inside a window rectangle into rotations.
#pragma once

#include "platform/d3dx10/d3dx_math.h"
#include "platform/win32/types.h"

// The ball's outline is an ellipse centred in the rectangle, ballRadius times its width and
// height across. A drag rotates from the press point to the cursor point, applied after the
// orientation at the press, so successive drags accumulate.
class CArcBall {
 public:
  // Sized to the client area of the window in the foreground now (0 by 0 if unreadable).
  CArcBall();

  // Identity orientation, idle, radius 1.0; the rectangle and the two points stay.
  void ResetBall();
  void SetWindowSize(INT width, INT height, float radius);
  void SetWindowOrigin(INT left, INT top);

  // Client point to a point on the unit ball: on the front hemisphere (z >= 0) inside the
  // outline, on the rim (z = 0) outside it. Right of centre gives negative x, below gives
  // positive y.
  D3DXVECTOR3 PointOnBall(float x, float y) const;

  // Starts (or restarts) a drag when the point lies inside the rectangle.
  void BeginDrag(INT x, INT y);
  // Turns the ball while dragging; the cursor may leave the rectangle.
  void Drag(INT x, INT y);
  void EndDrag();
  bool IsDragging() const;

  D3DXQUATERNION Orientation() const;
  void SetOrientation(const D3DXQUATERNION& q);
  // The rotation matrix of the current orientation.
  const D3DXMATRIX& TurnMatrix();

 private:
  D3DXMATRIX turnMatrix;
  INT windowLeft;
  INT windowTop;
  INT windowWidth;
  INT windowHeight;
  float ballRadius;
  D3DXQUATERNION pressOrientation;
  D3DXQUATERNION orientation;
  bool dragging;
  D3DXVECTOR3 pressPoint;
  D3DXVECTOR3 cursorPoint;
};
