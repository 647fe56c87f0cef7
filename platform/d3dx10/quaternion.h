// Rotation quaternions (x, y, z, w); identity is (0, 0, 0, 1).
#pragma once

struct D3DXQUATERNION {
  float x, y, z, w;

  D3DXQUATERNION() = default;
  constexpr D3DXQUATERNION(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const D3DXQUATERNION&) const = default;
};

struct D3DXMATRIX;

// The rotation q1 followed by q2: the Hamilton product q2 * q1.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1,
                                       const D3DXQUATERNION* q2);
// The quaternion of the matrix's upper 3x3 rotation.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m);
