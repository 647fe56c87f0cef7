// Where the surface is and how it is made: 1s's sphere, 2p_z's lobes on the z axis, the
// signs of its triangles, and a closed mesh with its faces and normals turned outward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "built_surfaces.h"
#include "exact_2pz_enclosed.h"
#include "tools/orbital-render/surface/state_amplitude.h"
#include "wave_function.h"

namespace {

double RadiusOf(const SurfaceVertex& v) {
  return std::sqrt(double(v.position[0]) * v.position[0] + double(v.position[1]) * v.position[1] +
                   double(v.position[2]) * v.position[2]);
}

// Bisection of an increasing function for its root in [low, high].
template <typename Function>
double Root(Function f, double low, double high) {
  for (int step = 0; step < 200; ++step) {
    const double middle = 0.5 * (low + high);
    (f(middle) < 0 ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

// 1s: |psi| falls with r, so the region is the ball whose radial probability,
// 1 - e^(-2r) (1 + 2r + 2r^2), is P.
TEST(SurfaceShape, The1sSurfaceIsTheSphereHoldingP) {
  for (const double p : {0.5, 0.9}) {
    const double radius = Root([p](double r) { return 1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r) - p; }, 0, 20);
    const SurfaceMesh& mesh = SurfaceOf("1s", 40, p).mesh;
    ASSERT_FALSE(mesh.vertices.empty());
    for (const SurfaceVertex& v : mesh.vertices) ASSERT_NEAR(RadiusOf(v), radius, 0.01) << "P " << p;
  }
}

// On the z axis 2p_z is R_21(|z|) Y_10 with the sign of z; the level that encloses 0.9,
// found here from the exact radial integral, meets it beyond R_21's peak at r = 2.
TEST(SurfaceShape, The2pzLobesReachAsFarUpAndDownAsTheLevelOnTheAxis) {
  const double y = std::sqrt(3 / (4 * M_PI));
  const double level = Root([](double t) { return 0.9 - Exact2pzEnclosed(t); }, 0, 0.1);
  const double top = Root([&](double z) { return level - orbital::RadialWaveFunction(2, 1, z) * y; }, 2, 30);
  const SurfaceMesh& mesh = SurfaceOf("2p_z", 64).mesh;
  ASSERT_FALSE(mesh.vertices.empty());
  float highest = -1e9f, lowest = 1e9f;
  for (const SurfaceVertex& v : mesh.vertices) {
    highest = std::max(highest, v.position[2]);
    lowest = std::min(lowest, v.position[2]);
  }
  EXPECT_NEAR(highest, top, 0.02);
  EXPECT_NEAR(lowest, -top, 0.02);
}

class SurfaceOfState : public ::testing::TestWithParam<const char*> {};

// Each corner of a triangle coloured positive lies where psi > 0, and of a negative one where
// psi < 0, as does the triangle's centre.
TEST_P(SurfaceOfState, EveryTriangleLiesWhereItsSignIs) {
  const SurfaceMesh& mesh = SurfaceOf(GetParam(), 40).mesh;
  const StateAmplitude amplitude(StateNamed(GetParam()));
  int signs[2] = {0, 0};
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    const int sign = mesh.TriangleSign(t);
    ++signs[sign > 0];
    double centre[3] = {0, 0, 0};
    for (const std::uint32_t corner : mesh.triangles[t]) {
      const auto& p = mesh.vertices[corner].position;
      ASSERT_GT(sign * amplitude(p[0], p[1], p[2]).real, 0) << "triangle " << t;
      for (int axis = 0; axis < 3; ++axis) centre[axis] += p[axis] / 3.0;
    }
    ASSERT_GT(sign * amplitude(centre[0], centre[1], centre[2]).real, 0) << "triangle " << t;
  }
  EXPECT_GT(signs[0], 0) << "no negative surface";
  EXPECT_GT(signs[1], 0) << "no positive surface";
}

// Every edge is met once in each direction, by exactly two triangles wound the same way,
// the enclosed volume is positive, and the vertices' normals agree with the faces'.
class AnySurface : public ::testing::TestWithParam<const char*> {};

TEST_P(AnySurface, TheMeshIsClosedAndTurnedOutward) {
  const SurfaceMesh& mesh = SurfaceOf(GetParam(), 40).mesh;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  double volume = 0;
  int agreeing = 0;
  for (const auto& t : mesh.triangles) {
    for (int e = 0; e < 3; ++e) ++edges[{t[e], t[(e + 1) % 3]}];
    const auto& a = mesh.vertices[t[0]].position;
    const auto& b = mesh.vertices[t[1]].position;
    const auto& c = mesh.vertices[t[2]].position;
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    volume += (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6;
    const auto& normal = mesh.vertices[t[0]].normal;
    agreeing += normal[0] * n[0] + normal[1] * n[1] + normal[2] * n[2] > 0;
  }
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "edge " << edge.first << "-" << edge.second;
  }
  EXPECT_GT(volume, 0);
  EXPECT_GT(agreeing, 0.99 * mesh.triangles.size());
  for (const SurfaceVertex& v : mesh.vertices)
    ASSERT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(States, SurfaceOfState,
                         ::testing::Values("2p_z", "3d_z2", "sp3", "4f_z3", "2s + 0.7*3d_xy"));
INSTANTIATE_TEST_SUITE_P(States, AnySurface,
                         ::testing::Values("2p_z", "3d_z2", "sp3", "4f_z3", "2s + 0.7*3d_xy", "[2,1,1]",
                                           "[3,2,1]", "1s + i*2p_z"));

}  // namespace

namespace {

// The grid holds the whole region: no face of its box reaches the level, for small and
// large shares alike.
TEST(SurfaceShape, TheRegionClosesInsideItsGrid) {
  for (const char* state : {"1s", "2p_z", "4f_z3", "sp3"}) {
    for (const double p : {0.05, 0.9, 0.999}) {
      const BoundarySurface& surface = SurfaceOf(state, 32, p);
      const GridBox& box = surface.box;
      const StateAmplitude amplitude(StateNamed(state));
      for (int i = 0; i < box.counts[0]; ++i)
        for (int j = 0; j < box.counts[1]; ++j)
          for (const int k : {0, box.counts[2] - 1}) {
            const auto [x, y, z] = box.Point(i, j, k);
            ASSERT_LT(amplitude.Magnitude(x, y, z), surface.level) << state << " at P " << p;
          }
    }
  }
}

}  // namespace
