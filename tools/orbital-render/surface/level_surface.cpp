// volumeToMesh puts each vertex where the grid's linear interpolation crosses the level,
// a fraction of a cell off the true surface; a couple of Newton steps on the exact |psi|
// put it on the surface, so the mesh is as exact as its triangles allow.
#include "tools/orbital-render/surface/level_surface.h"

#include <openvdb/openvdb.h>
#include <openvdb/tools/Dense.h>
#include <openvdb/tools/VolumeToMesh.h>

#include <cmath>
#include <exception>

#include "tools/orbital-render/surface/parallel_for.h"

namespace {

using Point = std::array<double, 3>;

constexpr int kNewtonSteps = 2;

openvdb::FloatGrid::Ptr VdbGridOf(const MagnitudeGrid& grid) {
  const GridBox& box = grid.box;
  const openvdb::CoordBBox bounds(openvdb::Coord(0), openvdb::Coord(box.counts[0] - 1, box.counts[1] - 1,
                                                                    box.counts[2] - 1));
  // Dense wants a mutable pointer, but copyFromDense only reads through it.
  const openvdb::tools::Dense<float, openvdb::tools::LayoutZYX> dense(
      bounds, const_cast<float*>(grid.magnitudes.data()));
  openvdb::FloatGrid::Ptr vdb = openvdb::FloatGrid::create(0.0f);
  openvdb::tools::copyFromDense(dense, *vdb, 0.0f);
  openvdb::math::Transform::Ptr transform = openvdb::math::Transform::createLinearTransform(box.spacing);
  transform->postTranslate(openvdb::Vec3d(box.origin[0], box.origin[1], box.origin[2]));
  vdb->setTransform(transform);
  return vdb;
}

// The gradient of |psi| by central differences.
Point Gradient(const StateAmplitude& amplitude, const Point& p, double step) {
  Point gradient{};
  for (int axis = 0; axis < 3; ++axis) {
    Point ahead = p, behind = p;
    ahead[axis] += step;
    behind[axis] -= step;
    gradient[axis] = (amplitude.Magnitude(ahead[0], ahead[1], ahead[2]) -
                      amplitude.Magnitude(behind[0], behind[1], behind[2])) /
                     (2 * step);
  }
  return gradient;
}

double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Newton steps along the gradient onto |psi| = level, none longer than half a cell (the
// grid's vertex is already that close); the vertex with its outward normal and sign.
SurfaceVertex PlaceOnLevel(const StateAmplitude& amplitude, const openvdb::Vec3s& start, double level,
                           double spacing) {
  Point p{start[0], start[1], start[2]};
  Point gradient{};
  for (int step = 0; step < kNewtonSteps; ++step) {
    gradient = Gradient(amplitude, p, 1e-3 * spacing);
    const double squared = Dot(gradient, gradient);
    if (squared == 0) break;
    double scale = (amplitude.Magnitude(p[0], p[1], p[2]) - level) / squared;
    const double length = std::abs(scale) * std::sqrt(squared);
    if (length > 0.5 * spacing) scale *= 0.5 * spacing / length;
    for (int axis = 0; axis < 3; ++axis) p[axis] -= scale * gradient[axis];
  }
  const double norm = std::sqrt(Dot(gradient, gradient));
  SurfaceVertex vertex{};
  for (int axis = 0; axis < 3; ++axis) {
    vertex.position[axis] = static_cast<float>(p[axis]);
    vertex.normal[axis] = norm > 0 ? static_cast<float>(-gradient[axis] / norm) : 0.0f;
  }
  vertex.sign = amplitude(p[0], p[1], p[2]).Sign();
  return vertex;
}

Point PositionOf(const SurfaceVertex& vertex) {
  return {vertex.position[0], vertex.position[1], vertex.position[2]};
}

double DistanceSquared(const SurfaceVertex& a, const SurfaceVertex& b) {
  double sum = 0;
  for (int axis = 0; axis < 3; ++axis) sum += std::pow(double(a.position[axis]) - b.position[axis], 2);
  return sum;
}

void AddTriangle(SurfaceMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (a != b && b != c && c != a) mesh.triangles.push_back({a, b, c});
}

// Each quad as two triangles split along its shorter diagonal.
void AddQuad(SurfaceMesh& mesh, const openvdb::Vec4I& quad) {
  const auto& v = mesh.vertices;
  if (DistanceSquared(v[quad[0]], v[quad[2]]) <= DistanceSquared(v[quad[1]], v[quad[3]])) {
    AddTriangle(mesh, quad[0], quad[1], quad[2]);
    AddTriangle(mesh, quad[0], quad[2], quad[3]);
  } else {
    AddTriangle(mesh, quad[0], quad[1], quad[3]);
    AddTriangle(mesh, quad[1], quad[2], quad[3]);
  }
}

// Six times the volume the mesh encloses, positive when its faces wind counter-clockwise
// seen from outside.
double SignedVolume(const SurfaceMesh& mesh) {
  double sum = 0;
  for (const auto& triangle : mesh.triangles) {
    const Point a = PositionOf(mesh.vertices[triangle[0]]);
    const Point b = PositionOf(mesh.vertices[triangle[1]]);
    const Point c = PositionOf(mesh.vertices[triangle[2]]);
    sum += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
  return sum;
}

}  // namespace

std::optional<SurfaceMesh> ExtractLevelSurface(const MagnitudeGrid& grid, double level,
                                               const StateAmplitude& amplitude,
                                               std::string* error) {
  std::vector<openvdb::Vec3s> points;
  std::vector<openvdb::Vec3I> triangles;
  std::vector<openvdb::Vec4I> quads;
  try {
    openvdb::initialize();
    openvdb::tools::volumeToMesh(*VdbGridOf(grid), points, triangles, quads, level, 0.0, true);
  } catch (const std::exception& failure) {
    *error = std::string("the surface could not be extracted: ") + failure.what();
    return std::nullopt;
  }

  SurfaceMesh mesh;
  mesh.vertices.resize(points.size());
  ForEachInParallel(points.size(), [&](std::size_t i) {
    mesh.vertices[i] = PlaceOnLevel(amplitude, points[i], level, grid.box.spacing);
  });
  mesh.triangles.reserve(triangles.size() + 2 * quads.size());
  for (const openvdb::Vec3I& triangle : triangles) AddTriangle(mesh, triangle[0], triangle[1], triangle[2]);
  for (const openvdb::Vec4I& quad : quads) AddQuad(mesh, quad);
  // The grid's "inside" is below the level, which is the outside of ours.
  if (SignedVolume(mesh) < 0)
    for (auto& triangle : mesh.triangles) std::swap(triangle[1], triangle[2]);
  return mesh;
}
