// Frames along a direction, and the change of coordinates in and out of them.
#include "axis_frame.h"

#include <cmath>

namespace orbital {
namespace {

// Builds an orthonormal frame around a unit vector and converts coordinates both ways. ToLocal
// undoes ToWorld with plain dot products, which holds only while the axes stay orthonormal.
double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Vector3 AxisFrame::ToWorld(const Vector3& local) const {
  return {local.x * first.x + local.y * second.x + local.z * third.x,
          local.x * first.y + local.y * second.y + local.z * third.y,
          local.x * first.z + local.y * second.z + local.z * third.z};
}

Vector3 AxisFrame::ToLocal(const Vector3& world) const {
  return {Dot(first, world), Dot(second, world), Dot(third, world)};
}

AxisFrame FrameAlong(const Vector3& direction) {
  // Taking z's sign keeps the divisor's magnitude at 1 or more: for (0, 0, -1), a is 0.5 instead
  // of a division by zero.
  const double sign = std::copysign(1.0, direction.z);
  const double a = -1 / (sign + direction.z);
  const double b = direction.x * direction.y * a;
  return {{1 + sign * direction.x * direction.x * a, sign * b, -sign * direction.x},
          {b, sign + direction.y * direction.y * a, -direction.y},
          direction};
}

}  // namespace orbital
