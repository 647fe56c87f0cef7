// Frames along a direction, and the change of coordinates out of them.
#include "axis_frame.h"

#include <cmath>

namespace orbital {

Vector3 AxisFrame::ToWorld(const Vector3& local) const {
  return {local.x * first.x + local.y * second.x + local.z * third.x,
          local.x * first.y + local.y * second.y + local.z * third.y,
          local.x * first.z + local.y * second.z + local.z * third.z};
}

// The vector must be unit length: the formula never normalises it, so any other length gives
// skewed axes.
AxisFrame FrameAlong(const Vector3& direction) {
  // Taking the sign of z, also of -0.0, keeps sign + direction.z at least 1 in magnitude, so the
  // division stays finite. For (0,0,-1) the frame is (1,0,0), (0,-1,0), (0,0,-1).
  const double sign = std::copysign(1.0, direction.z);
  const double a = -1 / (sign + direction.z);
  const double b = direction.x * direction.y * a;
  return {{1 + sign * direction.x * direction.x * a, sign * b, -sign * direction.x},
          {b, sign + direction.y * direction.y * a, -direction.y},
          direction};
}

}  // namespace orbital
