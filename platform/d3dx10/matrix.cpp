// Matrix functions in single precision.
#include "platform/d3dx10/matrix.h"

#include <cmath>

// Builds, multiplies and inverts 4x4 transforms and puts points through them, keeping no state
// between calls. Results go out through the first pointer, which is also returned so that calls
// can be nested; the inverse alone can return null instead. The product operator goes through
// D3DXMatrixMultiply, so both forms share one order of multiplication. The look-at builder relies
// on D3DXVec3Normalize turning a zero vector into an exact zero, which it compares with
// kNoDirection to choose fallback axes.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& right) const {
  D3DXMATRIX product;
  D3DXMatrixMultiply(&product, this, &right);
  return product;
}

// Compares exactly, without a tolerance: 0 equals -0, and a matrix holding a NaN differs even from
// itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != other.m[i][j]) return false;
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
  return out;
}

// A positive angle in radians turns +z towards +x: at a quarter turn c is 0 and s is 1, so (0, 0,
// 1) picks out the third row, (1, 0, 0).
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX product;  // a local, so out may alias a or b
  // Row i of a meets column j of b, so order matters: a move by (1, 0, 0) times a quarter turn
  // about y sends the origin to (0, 0, -1), the other order to (1, 0, 0).
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      product.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] +
                        a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
  *out = product;
  return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  // Cofactor expansion through the 2x2 sub-determinants of the top and bottom row pairs.
  const float* a = *m;
  // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3, both over the column pairs 01,
  // 02, 03, 12, 13, 23.
  const float s0 = a[0] * a[5] - a[4] * a[1];
  const float s1 = a[0] * a[6] - a[4] * a[2];
  const float s2 = a[0] * a[7] - a[4] * a[3];
  const float s3 = a[1] * a[6] - a[5] * a[2];
  const float s4 = a[1] * a[7] - a[5] * a[3];
  const float s5 = a[2] * a[7] - a[6] * a[3];
  const float c5 = a[10] * a[15] - a[14] * a[11];
  const float c4 = a[9] * a[15] - a[13] * a[11];
  const float c3 = a[9] * a[14] - a[13] * a[10];
  const float c2 = a[8] * a[15] - a[12] * a[11];
  const float c1 = a[8] * a[14] - a[12] * a[10];
  const float c0 = a[8] * a[13] - a[12] * a[9];

  // Each s is paired with the c of the two columns it leaves out. For the diagonal 2, 4, 5, 1 only
  // s0 = 8 and c5 = 5 are non-zero, so det is 40 and b[0] becomes 4 * 5 / 40 = 0.5.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Stored before the singular test, so the caller gets the value even when null is returned.
  if (determinant != nullptr) *determinant = det;
  if (det == 0.0f || !std::isfinite(det)) return nullptr;
  const float k = 1.0f / det;

  // The elements of *m are read until the last line, so a separate result lets out be the same
  // matrix as m.
  D3DXMATRIX r;
  float* b = r;
  b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * k;
  b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k;
  b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * k;
  b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k;
  b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k;
  b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * k;
  b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k;
  b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * k;
  b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * k;
  b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k;
  b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * k;
  b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k;
  b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k;
  b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * k;
  b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k;
  b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * k;
  *out = r;
  return out;
}

namespace {

constexpr D3DXVECTOR3 kNoDirection(0.0f, 0.0f, 0.0f);

// The unit right axis of a view along zAxis with up as near to `up` as it can be; zero
// when up lies along the view.
D3DXVECTOR3 RightOf(const D3DXVECTOR3& zAxis, const D3DXVECTOR3& up) {
  D3DXVECTOR3 xAxis;
  // The order up, then view, gives a left-handed right axis: +y crossed with +z is +x.
  D3DXVec3Cross(&xAxis, &up, &zAxis);
  D3DXVec3Normalize(&xAxis, &xAxis);
  return xAxis;
}

// An up direction for a view straight along the given one: +z (ahead of a camera tipped
// over the top) unless the view lies along z itself.
D3DXVECTOR3 UpAcross(const D3DXVECTOR3& zAxis) {
  // For a unit zAxis either choice stays at least 30 degrees off the view, so the cross product in
  // RightOf cannot vanish.
  return std::fabs(zAxis.z) < 0.5f ? D3DXVECTOR3(0.0f, 0.0f, 1.0f) : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
}

}  // namespace

// The axes fill the columns and the last row moves the eye to the origin. With the eye at (0, 0,
// -5) looking at the origin, the last row is (0, 0, 5, 1), so the target lands 5 ahead.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  D3DXVECTOR3 zAxis = *at - *eye;
  D3DXVec3Normalize(&zAxis, &zAxis);
  if (zAxis == kNoDirection) zAxis = D3DXVECTOR3(0.0f, 0.0f, 1.0f);  // the eye on the target
  D3DXVECTOR3 xAxis = RightOf(zAxis, *up);
  if (xAxis == kNoDirection) xAxis = RightOf(zAxis, UpAcross(zAxis));  // up along the view
  D3DXVECTOR3 yAxis;
  // Needs no normalizing, as zAxis and xAxis are already unit length and perpendicular.
  D3DXVec3Cross(&yAxis, &zAxis, &xAxis);

  *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0,  //
                    xAxis.y, yAxis.y, zAxis.y, 0,  //
                    xAxis.z, yAxis.z, zAxis.z, 0,  //
                    -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye),
                    -D3DXVec3Dot(&zAxis, eye), 1);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  // With zNear 1 and zFar 5 this is 1.25: z = 1 gives 1.25 - 1.25 = 0, and z = 5 gives 5, which
  // the divide by w = z turns into 1. The planes must differ.
  const float depthScale = zFar / (zFar - zNear);
  *out = D3DXMATRIX(xScale, 0, 0, 0,  //
                    0, yScale, 0, 0,  //
                    0, 0, depthScale, 1,  //
                    0, 0, -zNear * depthScale, 0);
  return out;
}

// Expects a unit quaternion, as nothing is normalized here; another length would not give a pure
// rotation.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  *out = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                    2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                    2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                    0, 0, 0, 1);
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  const float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  const float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  // All four sums are taken before the write, so out may be v. An affine matrix gives w = 1; w is
  // not tested for zero.
  const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  *out = D3DXVECTOR3(x / w, y / w, z / w);
  return out;
}
