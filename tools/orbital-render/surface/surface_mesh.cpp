// The colour of a triangle from its corners; meshes joined by renumbering.
#include "tools/orbital-render/surface/surface_mesh.h"

int SurfaceMesh::TriangleSign(std::size_t triangle) const {
  int sum = 0;
  for (const std::uint32_t corner : triangles[triangle]) sum += vertices[corner].sign;
  return sum >= 0 ? 1 : -1;
}

void SurfaceMesh::Append(const SurfaceMesh& other) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (const auto& triangle : other.triangles)
    triangles.push_back({triangle[0] + first, triangle[1] + first, triangle[2] + first});
}
