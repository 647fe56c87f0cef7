// The math types and functions: vectors, quaternions and matrices.
#pragma once

#include "platform/d3dx10/matrix.h"
#include "platform/d3dx10/quaternion.h"
#include "platform/d3dx10/vector.h"
