// A closed triangle mesh of a boundary surface, in Bohr radii of the physics frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SurfaceVertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;  // unit, pointing out of the region |psi| > psi*
  int sign;                     // of Re psi there: 1 or -1 (0 only on a node of Re psi)
};

struct SurfaceMesh {
  std::vector<SurfaceVertex> vertices;
  // Counter-clockwise seen from outside, so each face's right-handed normal points out.
  std::vector<std::array<std::uint32_t, 3>> triangles;

  // The sign a triangle is coloured with: that of most of its corners.
  int TriangleSign(std::size_t triangle) const;
};
