// The colour of a triangle from its corners.
#include "tools/orbital-render/surface/surface_mesh.h"

int SurfaceMesh::TriangleSign(std::size_t triangle) const {
  int sum = 0;
  for (const std::uint32_t corner : triangles[triangle]) sum += vertices[corner].sign;
  return sum >= 0 ? 1 : -1;
}
