// Whether points lie inside a closed mesh, by the parity of a ray's crossings: a ray along
// +x from the point, tested only against the triangles whose shadow on the y-z plane falls
// in the ray's cell of a grid of such shadows.
#pragma once

#include <array>
#include <vector>

#include "tools/orbital-render/surface/surface_mesh.h"

class MeshInside {
 public:
  explicit MeshInside(const SurfaceMesh& mesh);
  bool Contains(double x, double y, double z) const;

 private:
  struct Flat {  // a triangle's corners
    std::array<double, 3> a, b, c;
  };
  int CellOf(double y, double z) const;

  std::vector<Flat> triangles;
  double low[2], high[2];
  static constexpr int kCells = 96;
  std::vector<std::vector<int>> cells;  // triangle indices per (y, z) cell
};
