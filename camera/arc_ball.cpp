// The arcball: mapping client points onto the ball and accumulating drag rotations.
#include "camera/arc_ball.h"

#include <cmath>
#include <cstdint>

#include "platform/win32/window_functions.h"

namespace {

// Turns cursor positions into rotations of a virtual ball. BeginDrag saves the orientation and the
// ball point under the cursor; each Drag rebuilds the orientation from those two and the present
// point, so rounding errors do not grow with the number of moves. EndDrag only clears the flag and
// leaves the result in place. PointOnBall scales by the window rectangle and radius, so changing
// those during a drag shifts later points against the saved one.
constexpr D3DXQUATERNION kIdentityTurn(0.0f, 0.0f, 0.0f, 1.0f);

RECT ForegroundClientRect() {
  RECT client{0, 0, 0, 0};
  if (!GetClientRect(GetForegroundWindow(), &client)) client = RECT{0, 0, 0, 0};
  return client;
}

}  // namespace

CArcBall::CArcBall()
    : windowLeft(0),
      windowTop(0),
      ballRadius(0.9f),
      pressOrientation(kIdentityTurn),
      orientation(kIdentityTurn),
      dragging(false),
      pressPoint(0.0f, 0.0f, 0.0f),
      cursorPoint(0.0f, 0.0f, 0.0f) {
  D3DXMatrixIdentity(&turnMatrix);
  const RECT client = ForegroundClientRect();
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  windowWidth = client.right;
  windowHeight = client.bottom;
}

void CArcBall::ResetBall() {
  orientation = kIdentityTurn;
  pressOrientation = kIdentityTurn;
  dragging = false;
  ballRadius = 1.0f;
  D3DXMatrixIdentity(&turnMatrix);
}

void CArcBall::SetWindowSize(INT width, INT height, float radius) {
  windowWidth = width;
  windowHeight = height;
  ballRadius = radius;
}

void CArcBall::SetWindowOrigin(INT left, INT top) {
  windowLeft = left;
  windowTop = top;
}

D3DXVECTOR3 CArcBall::PointOnBall(float x, float y) const {
  // In a 200 by 100 window at the origin with radius 1, the point (150, 50) gives px -0.5, py 0
  // and z about 0.87.
  const float halfWidth = static_cast<float>(windowWidth / 2);
  const float halfHeight = static_cast<float>(windowHeight / 2);
  const float ballHalfWidth = windowWidth * ballRadius * 0.5f;
  const float ballHalfHeight = windowHeight * ballRadius * 0.5f;
  // A ball collapsed along a side (a window shrunk to nothing) puts every point on its
  // centre line there, so that a drag still gives a point on the ball and never a NaN.
  const float px = ballHalfWidth == 0.0f ? 0.0f : -((x - windowLeft - halfWidth) / ballHalfWidth);
  const float py = ballHalfHeight == 0.0f ? 0.0f : (y - windowTop - halfHeight) / ballHalfHeight;
  const float lengthSquared = px * px + py * py;
  // Outside the outline the square root below would take a negative number, so the point is pulled
  // in to the rim.
  if (lengthSquared > 1.0f) {
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return D3DXVECTOR3(px * scale, py * scale, 0.0f);
  }
  return D3DXVECTOR3(px, py, std::sqrt(1.0f - lengthSquared));
}

void CArcBall::BeginDrag(INT x, INT y) {
  // Edge sums in 64 bits, so a rectangle reaching the int32 limit cannot overflow.
  const bool inside = x >= windowLeft && std::int64_t{x} < std::int64_t{windowLeft} + windowWidth &&
                      y >= windowTop && std::int64_t{y} < std::int64_t{windowTop} + windowHeight;
  if (!inside) return;
  pressOrientation = orientation;
  dragging = true;
  pressPoint = PointOnBall(static_cast<float>(x), static_cast<float>(y));
}

void CArcBall::Drag(INT x, INT y) {
  if (!dragging) return;
  cursorPoint = PointOnBall(static_cast<float>(x), static_cast<float>(y));
  D3DXVECTOR3 axis;
  D3DXVec3Cross(&axis, &pressPoint, &cursorPoint);
  // For unit vectors at angle a, the cross product has length sin a and the dot product is cos a,
  // which makes a quaternion turning by 2a: points 90 degrees apart turn the ball by 180.
  const D3DXQUATERNION dragTurn(axis.x, axis.y, axis.z, D3DXVec3Dot(&pressPoint, &cursorPoint));
  D3DXQuaternionMultiply(&orientation, &pressOrientation, &dragTurn);
}

void CArcBall::EndDrag() { dragging = false; }

bool CArcBall::IsDragging() const { return dragging; }

D3DXQUATERNION CArcBall::Orientation() const { return orientation; }

// pressOrientation stays as it was, so during a drag the next Drag overwrites this value.
void CArcBall::SetOrientation(const D3DXQUATERNION& q) { orientation = q; }

// Rebuilt into a member on each call, so a reference kept from an earlier call changes with it.
const D3DXMATRIX& CArcBall::TurnMatrix() {
  D3DXMatrixRotationQuaternion(&turnMatrix, &orientation);
  return turnMatrix;
}
