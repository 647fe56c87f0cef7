// Where the scene's camera starts: the eye above and in front of the cloud, looking at its
// centre. orbital-render moves the eye along this line to frame other clouds.
#pragma once

#include "platform/d3dx10/vector.h"

inline constexpr D3DXVECTOR3 kStartEye(0.0f, 3.0f, -6.0f);
inline constexpr D3DXVECTOR3 kStartTarget(0.0f, 0.0f, 0.0f);
