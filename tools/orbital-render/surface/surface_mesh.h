// A closed triangle mesh of a boundary surface, in Bohr radii of the physics frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SurfaceVertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;  // unit, pointing out of the region |psi| > psi*
  int sign;  // of psi there: 1 on psi = +psi*, -1 on psi = -psi*; of Re psi on |psi| = psi*
};

struct SurfaceMesh {
  std::vector<SurfaceVertex> vertices;
  // Counter-clockwise seen from outside, so each face's right-handed normal points out.
  std::vector<std::array<std::uint32_t, 3>> triangles;

  // The sign a triangle is coloured with: that of most of its corners.
  int TriangleSign(std::size_t triangle) const;
  // Appends another mesh's vertices and triangles.
  void Append(const SurfaceMesh& other);
};
