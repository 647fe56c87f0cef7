// Crossings are counted where the ray meets a triangle's plane beyond the point; the
// sample points are random doubles, so a ray through an edge or a corner never happens
// in practice.
#include "mesh_inside.h"

#include <algorithm>
#include <cmath>

// Files each triangle, at construction, under the grid cells that its y-z bounding box touches, so
// that a query walks one cell's list. The bounds are complete before any triangle is filed,
// because the cell mapping divides by them. CellOf must keep the constructor's formula, or
// Contains would search a list that lacks a triangle lying over the point.
MeshInside::MeshInside(const SurfaceMesh& mesh) : low{1e300, 1e300}, high{-1e300, -1e300}, cells(kCells * kCells) {
  for (const auto& t : mesh.triangles) {
    Flat flat;
    for (int axis = 0; axis < 3; ++axis) {
      flat.a[axis] = mesh.vertices[t[0]].position[axis];
      flat.b[axis] = mesh.vertices[t[1]].position[axis];
      flat.c[axis] = mesh.vertices[t[2]].position[axis];
    }
    triangles.push_back(flat);
    for (const auto* p : {&flat.a, &flat.b, &flat.c})
      for (int k = 0; k < 2; ++k) {
        low[k] = std::min(low[k], (*p)[k + 1]);
        high[k] = std::max(high[k], (*p)[k + 1]);
      }
  }
  // The widening lets a point at the mesh's greatest y or z pass CellOf's strict upper test. With
  // no triangles low stays above high, and CellOf returns -1.
  for (int k = 0; k < 2; ++k) high[k] += 1e-9 * (high[k] - low[k]) + 1e-12;
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const Flat& f = triangles[i];
    const auto cell = [&](int k, double v) {
      return std::clamp(int((v - low[k]) / (high[k] - low[k]) * kCells), 0, kCells - 1);
    };
    const int y0 = cell(0, std::min({f.a[1], f.b[1], f.c[1]})), y1 = cell(0, std::max({f.a[1], f.b[1], f.c[1]}));
    const int z0 = cell(1, std::min({f.a[2], f.b[2], f.c[2]})), z1 = cell(1, std::max({f.a[2], f.b[2], f.c[2]}));
    for (int y = y0; y <= y1; ++y)
      for (int z = z0; z <= z1; ++z) cells[y * kCells + z].push_back(int(i));
  }
}

int MeshInside::CellOf(double y, double z) const {
  if (y < low[0] || y >= high[0] || z < low[1] || z >= high[1]) return -1;
  return int((y - low[0]) / (high[0] - low[0]) * kCells) * kCells + int((z - low[1]) / (high[1] - low[1]) * kCells);
}

bool MeshInside::Contains(double x, double y, double z) const {
  const int cell = CellOf(y, z);
  if (cell < 0) return false;
  bool inside = false;
  for (const int i : cells[cell]) {
    const Flat& f = triangles[i];
    // Barycentric coordinates of (y, z) in the triangle's shadow.
    const double d = (f.b[1] - f.a[1]) * (f.c[2] - f.a[2]) - (f.c[1] - f.a[1]) * (f.b[2] - f.a[2]);
    // A triangle edge-on to the ray has a shadow of no area, and dividing by d would fail.
    if (d == 0) continue;
    const double s = ((y - f.a[1]) * (f.c[2] - f.a[2]) - (f.c[1] - f.a[1]) * (z - f.a[2])) / d;
    const double t = ((f.b[1] - f.a[1]) * (z - f.a[2]) - (y - f.a[1]) * (f.b[2] - f.a[2])) / d;
    if (s < 0 || t < 0 || s + t > 1) continue;
    const double hit = f.a[0] + s * (f.b[0] - f.a[0]) + t * (f.c[0] - f.a[0]);
    // With crossings at x = -1 and x = 1, a point at 0 toggles once and is inside; one at -2
    // toggles twice and is outside.
    if (hit > x) inside = !inside;
  }
  return inside;
}
