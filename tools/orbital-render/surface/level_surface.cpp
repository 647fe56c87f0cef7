// volumeToMesh puts each vertex where the grid's linear interpolation crosses the level,
// a fraction of a cell off the true surface; a couple of Newton steps on the exact psi
// put it on the surface, so the mesh is as exact as its triangles allow.
#include "tools/orbital-render/surface/level_surface.h"

#include <cmath>
#include <map>

#include "tools/orbital-render/surface/level_polygons.h"
#include "tools/orbital-render/surface/parallel_for.h"

namespace {

using Point = std::array<double, 3>;

constexpr int kNewtonSteps = 2;

// The function whose level the surface is: sign psi for a real state, |psi| for a complex
// one (smooth where it is psi* > 0).
struct SignedWave {
  const StateAmplitude& amplitude;
  int sign;
  double operator()(const Point& p) const {
    const Amplitude value = amplitude(p[0], p[1], p[2]);
    return amplitude.IsReal() ? sign * value.real : value.Magnitude();
  }
  // A real state's sheet has one sign; a complex state's surface takes Re psi's at each
  // vertex (the positive colour on its node).
  int SignAt(const Point& p) const {
    return amplitude.IsReal() || amplitude(p[0], p[1], p[2]).real >= 0 ? sign : -sign;
  }
};

// Its gradient by central differences.
Point Gradient(const SignedWave& wave, const Point& p, double step) {
  Point gradient{};
  for (int axis = 0; axis < 3; ++axis) {
    Point ahead = p, behind = p;
    ahead[axis] += step;
    behind[axis] -= step;
    gradient[axis] = (wave(ahead) - wave(behind)) / (2 * step);
  }
  return gradient;
}

double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Newton steps along the gradient onto |psi| = level, none longer than half a cell (the
// grid's vertex is already that close); the vertex with its outward normal and sign.
SurfaceVertex PlaceOnLevel(const SignedWave& wave, const std::array<float, 3>& start, double level,
                           double spacing) {
  Point p{start[0], start[1], start[2]};
  Point gradient{};
  for (int step = 0; step < kNewtonSteps; ++step) {
    gradient = Gradient(wave, p, 1e-3 * spacing);
    const double squared = Dot(gradient, gradient);
    if (squared == 0) break;
    double scale = (wave(p) - level) / squared;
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
  vertex.sign = wave.SignAt(p);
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
void AddQuad(SurfaceMesh& mesh, const std::array<std::uint32_t, 4>& quad) {
  const auto& v = mesh.vertices;
  if (DistanceSquared(v[quad[0]], v[quad[2]]) <= DistanceSquared(v[quad[1]], v[quad[3]])) {
    AddTriangle(mesh, quad[0], quad[1], quad[2]);
    AddTriangle(mesh, quad[0], quad[2], quad[3]);
  } else {
    AddTriangle(mesh, quad[0], quad[1], quad[3]);
    AddTriangle(mesh, quad[1], quad[2], quad[3]);
  }
}

// On a coarse grid two sheets can meet in one cell, and OpenVDB gives each its own vertex
// there, which the Newton steps then put on the very same point. Each such vertex is drawn a
// little toward its own triangles, so that a reader that welds corners by position (STL
// has no shared vertices) still sees two sheets.
void SeparateCoincidentVertices(SurfaceMesh& mesh, double distance) {
  std::map<std::array<float, 3>, std::uint32_t> firstAt;
  struct Pull {
    Point sum{};  // of the vertex's neighbours in its triangles, each once per triangle
    int count = 0;
  };
  std::map<std::uint32_t, Pull> pulls;  // of the coincident vertices
  for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
    const auto [first, added] = firstAt.emplace(mesh.vertices[i].position, i);
    if (added) continue;
    pulls.emplace(first->second, Pull{});
    pulls.emplace(i, Pull{});
  }
  if (pulls.empty()) return;
  for (const auto& triangle : mesh.triangles)
    for (int corner = 0; corner < 3; ++corner) {
      const auto pull = pulls.find(triangle[corner]);
      if (pull == pulls.end()) continue;
      for (const int other : {(corner + 1) % 3, (corner + 2) % 3}) {
        for (int axis = 0; axis < 3; ++axis) pull->second.sum[axis] += mesh.vertices[triangle[other]].position[axis];
        ++pull->second.count;
      }
    }
  for (const auto& [index, pull] : pulls) {
    SurfaceVertex& vertex = mesh.vertices[index];
    const Point p = PositionOf(vertex);
    Point toward{};
    for (int axis = 0; axis < 3; ++axis) toward[axis] = pull.sum[axis] - pull.count * p[axis];
    const double length = std::sqrt(Dot(toward, toward));
    if (length == 0) continue;
    for (int axis = 0; axis < 3; ++axis)
      vertex.position[axis] = static_cast<float>(p[axis] + distance * toward[axis] / length);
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

// Where the grid sees a region thinner than a cell closed (the hole of a ring |psi| = psi*
// about an axis on which psi vanishes), a vertex can sit on a line where |psi| = 0 and its
// gradient does too: it takes the outward normal of its faces instead.
void NormalsOfFacesWhereTheGradientVanishes(SurfaceMesh& mesh) {
  std::map<std::uint32_t, Point> sums;
  for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
    const auto& n = mesh.vertices[i].normal;
    if (n[0] == 0 && n[1] == 0 && n[2] == 0) sums.emplace(i, Point{});
  }
  if (sums.empty()) return;
  for (const auto& triangle : mesh.triangles) {
    const Point a = PositionOf(mesh.vertices[triangle[0]]);
    const Point b = PositionOf(mesh.vertices[triangle[1]]);
    const Point c = PositionOf(mesh.vertices[triangle[2]]);
    const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Point face{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (const std::uint32_t corner : triangle) {
      const auto sum = sums.find(corner);
      if (sum == sums.end()) continue;
      for (int axis = 0; axis < 3; ++axis) sum->second[axis] += face[axis];
    }
  }
  for (const auto& [index, sum] : sums) {
    const double length = std::sqrt(Dot(sum, sum));
    if (length == 0) continue;
    for (int axis = 0; axis < 3; ++axis) mesh.vertices[index].normal[axis] = static_cast<float>(sum[axis] / length);
  }
}

}  // namespace

std::optional<SurfaceMesh> ExtractLevelSurface(const AmplitudeGrid& grid, double level, int sign,
                                               const StateAmplitude& amplitude,
                                               std::string* error) {
  const GridLevelRequest request{grid.values.data(), grid.box.counts, grid.box.origin, grid.box.spacing,
                                 level, sign};
  const std::optional<LevelPolygons> polygons = ExtractLevelPolygons(request, error);
  if (!polygons) return std::nullopt;
  const auto& points = polygons->points;
  SurfaceMesh mesh;
  mesh.vertices.resize(points.size());
  const SignedWave wave{amplitude, sign};
  ForEachInParallel(points.size(), [&](std::size_t i) {
    mesh.vertices[i] = PlaceOnLevel(wave, points[i], level, grid.box.spacing);
  });
  mesh.triangles.reserve(polygons->triangles.size() + 2 * polygons->quads.size());
  for (const auto& triangle : polygons->triangles) AddTriangle(mesh, triangle[0], triangle[1], triangle[2]);
  for (const auto& quad : polygons->quads) AddQuad(mesh, quad);
  SeparateCoincidentVertices(mesh, 1e-3 * grid.box.spacing);
  // The grid's "inside" is below the level, which is the outside of ours.
  if (SignedVolume(mesh) < 0)
    for (auto& triangle : mesh.triangles) std::swap(triangle[1], triangle[2]);
  NormalsOfFacesWhereTheGradientVanishes(mesh);
  return mesh;
}
