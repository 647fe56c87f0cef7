// A right-handed orthonormal frame whose third axis is a given direction: it turns a p_z
// orbital into the p orbital along that direction.
#pragma once

namespace orbital {

struct Vector3 {
  double x;
  double y;
  double z;
};

struct AxisFrame {
  Vector3 first;
  Vector3 second;
  Vector3 third;  // the direction the frame was built along

  // The point whose coordinates in this frame are `local`.
  Vector3 ToWorld(const Vector3& local) const;
};

// A frame along the unit vector `direction`, from basic operations only (Duff et al.'s
// branch-free construction), so that it has the same bits on every machine.
AxisFrame FrameAlong(const Vector3& direction);

}  // namespace orbital
