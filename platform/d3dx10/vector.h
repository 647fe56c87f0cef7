// 3- and 4-element float vectors with the operators and functions the camera and scene use.
#pragma once

struct D3DXVECTOR3 {
  float x, y, z;

  D3DXVECTOR3() = default;
  constexpr D3DXVECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { x += v.x, y += v.y, z += v.z; return *this; }
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { x -= v.x, y -= v.y, z -= v.z; return *this; }
  D3DXVECTOR3& operator*=(float s) { x *= s, y *= s, z *= s; return *this; }
  D3DXVECTOR3& operator/=(float s) { x /= s, y /= s, z /= s; return *this; }

  constexpr D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
  constexpr D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr D3DXVECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr D3DXVECTOR3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const D3DXVECTOR3&) const = default;
};

constexpr D3DXVECTOR3 operator*(float s, const D3DXVECTOR3& v) { return v * s; }

struct D3DXVECTOR4 {
  float x, y, z, w;

  D3DXVECTOR4() = default;
  constexpr D3DXVECTOR4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  operator float*() { return &x; }
  operator const float*() const { return &x; }
  constexpr bool operator==(const D3DXVECTOR4&) const = default;
};

float D3DXVec3Length(const D3DXVECTOR3* v);
float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
// Without overflow or underflow at any length; a zero vector comes back as zero, and a
// vector with a NaN as NaNs.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
