// Where the physics frame's axes go in the exported files, and the signs' colours there.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/orbital-render/surface/surface_mesh.h"

// glTF's and OBJ's frame, y up and right-handed: physics (x, y, z) is (x, z, -y) there.
std::array<float, 3> YUp(const std::array<float, 3>& physics);

// The colour of a sign as the cloud's points have it (scene/point_file.cpp): purple for
// positive, cyan for negative, as sRGB values.
std::array<float, 3> SignColour(int sign);

// The triangles of one sign, in order.
std::vector<std::array<std::uint32_t, 3>> TrianglesOfSign(const SurfaceMesh& mesh, int sign);
