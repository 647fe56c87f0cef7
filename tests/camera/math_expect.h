// Tolerant comparisons of vectors, quaternions and matrices for camera tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/d3dx10/d3dx_math.h"

namespace camera_test {

// Stops at the first element out of tolerance and prints both whole arrays, so a failing test
// shows the complete value. Both pointers must reach at least count floats.
inline ::testing::AssertionResult Near(const float* actual, const float* expected, int count,
                                       float tolerance) {
  for (int i = 0; i < count; ++i) {
    // The negated comparison makes NaN fail, since every ordered comparison with NaN is false; a
    // plain "greater than" would let it pass. A tolerance of 0 demands equal values.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      auto failure = ::testing::AssertionFailure();
      failure << "element " << i << ": " << actual[i] << " vs expected " << expected[i]
              << "\n  actual:  ";
      for (int j = 0; j < count; ++j) failure << actual[j] << ' ';
      failure << "\n  expected: ";
      for (int j = 0; j < count; ++j) failure << expected[j] << ' ';
      return failure;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VectorNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected,
                                             float tolerance = 1e-5f) {
  // Relies on x, y and z being consecutive floats.
  return Near(&actual.x, &expected.x, 3, tolerance);
}

// Compares component by component, so q and -q count as different although they describe the same
// rotation.
inline ::testing::AssertionResult QuaternionNear(const D3DXQUATERNION& actual,
                                                 const D3DXQUATERNION& expected,
                                                 float tolerance = 1e-5f) {
  return Near(&actual.x, &expected.x, 4, tolerance);
}

inline ::testing::AssertionResult MatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected,
                                             float tolerance = 1e-5f) {
  // The matrix converts to a pointer to its 16 floats in row order, so a reported element 12 is
  // _41, the x translation.
  return Near(actual, expected, 16, tolerance);
}

// The eye must differ from the target, and up must not be parallel to the line between them, or
// the view axes are undefined.
inline D3DXMATRIX LookAt(const D3DXVECTOR3& eye, const D3DXVECTOR3& target,
                         const D3DXVECTOR3& up = D3DXVECTOR3(0.0f, 1.0f, 0.0f)) {
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  return view;
}

inline D3DXVECTOR3 Normalized(const D3DXVECTOR3& v) { return v / D3DXVec3Length(&v); }

// Treats the point as having w = 1, so translation applies, and divides the result by its w.
inline D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

// A direction through the rotation part of a matrix (no translation).
inline D3DXVECTOR3 TransformDirection(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  // Row vector times matrix; leaving out _41 to _43 is what drops the translation.
  return D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31,
                     v.x * m._12 + v.y * m._22 + v.z * m._32,
                     v.x * m._13 + v.y * m._23 + v.z * m._33);
}

constexpr float kPi = 3.14159265358979f;

inline float Degrees(float degrees) { return degrees * kPi / 180.0f; }

}  // namespace camera_test
