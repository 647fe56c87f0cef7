// A turn of a quarter about x takes z up to y up without mirroring.
#include "tools/orbital-render/surface/mesh_frames.h"

std::array<float, 3> YUp(const std::array<float, 3>& physics) { return {physics[0], physics[2], -physics[1]}; }

std::array<float, 3> SignColour(int sign) {
  return sign > 0 ? std::array<float, 3>{0.8f, 0.0f, 0.8f} : std::array<float, 3>{0.0f, 0.8f, 0.8f};
}

std::vector<std::array<std::uint32_t, 3>> TrianglesOfSign(const SurfaceMesh& mesh, int sign) {
  std::vector<std::array<std::uint32_t, 3>> triangles;
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    if (mesh.TriangleSign(t) == sign) triangles.push_back(mesh.triangles[t]);
  return triangles;
}
