// Vector functions in single precision.
#include "platform/d3dx10/vector.h"

#include <cmath>
#include <limits>

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  const D3DXVECTOR3 result(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                           a->x * b->y - a->y * b->x);
  *out = result;
  return out;
}

namespace {

// v divided by its largest component's size, so that its squares neither overflow nor
// underflow: infinite components become 1 in size and the finite ones 0.
D3DXVECTOR3 ScaledToUnitLargest(const D3DXVECTOR3& v) {
  const float largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  if (std::isinf(largest)) {
    const auto unitOrZero = [](float c) { return std::isinf(c) ? std::copysign(1.0f, c) : 0.0f; };
    return D3DXVECTOR3(unitOrZero(v.x), unitOrZero(v.y), unitOrZero(v.z));
  }
  return v / largest;
}

}  // namespace

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  // The squared length is exact enough when it is a normal float; only outside that range
  // is the vector scaled first, so every ordinary result is the plain quotient.
  const float lengthSquared = D3DXVec3Dot(v, v);
  if (std::isnan(lengthSquared) ||
      (lengthSquared >= std::numeric_limits<float>::min() &&
       lengthSquared <= std::numeric_limits<float>::max())) {
    *out = *v / std::sqrt(lengthSquared);  // NaN stays NaN
  } else if (*v == D3DXVECTOR3(0.0f, 0.0f, 0.0f)) {
    *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  } else {
    const D3DXVECTOR3 scaled = ScaledToUnitLargest(*v);
    *out = scaled / D3DXVec3Length(&scaled);
  }
  return out;
}
