// A complex state's boundary surface: one closed surface |psi| = psi*, each vertex in the
// colour of the sign of Re psi there, against the real parts worked out by hand; a real
// state's stays its two sheets psi = +-psi* of a grid of psi.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "built_surfaces.h"
#include "mesh_inside.h"
#include "tools/orbital-render/surface/boundary_grid.h"
#include "tools/orbital-render/surface/level_surface.h"
#include "tools/orbital-render/surface/state_amplitude.h"

namespace {

struct ColourCase {
  const char* state;
  // The sign of Re psi at a point, from the state's real part, or 0 near its node.
  std::function<int(double x, double y, double z)> realSign;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.state; }

int SignBeyond(double value, double margin) { return value > margin ? 1 : value < -margin ? -1 : 0; }

class ComplexSurface : public ::testing::TestWithParam<ColourCase> {};

// [2,1,1] = (2p_x + i 2p_y)/sqrt 2: its real part is 2p_x's, so the colour flips across
// x = 0; i [2,1,1]'s is -2p_y's; 1s + i 2p_z's is 1s's, positive everywhere.
const ColourCase kCases[] = {
    {"[2,1,1]", [](double x, double, double) { return SignBeyond(x, 0.2); }},
    {"i*[2,1,1]", [](double, double y, double) { return SignBeyond(-y, 0.2); }},
    {"1s + i*2p_z", [](double, double, double) { return 1; }},
};

// But where the ring's hole about z narrows below a cell near the nucleus: the grid sees it
// closed there, and the vertices that close it sit on the axis, where psi = 0.
TEST_P(ComplexSurface, EveryVertexOffTheAxisLiesOnTheMagnitudesLevel) {
  const BoundarySurface& surface = SurfaceOf(GetParam().state, 40);
  ASSERT_FALSE(surface.mesh.vertices.empty());
  const StateAmplitude amplitude(StateNamed(GetParam().state));
  for (const SurfaceVertex& v : surface.mesh.vertices)
    if (std::hypot(v.position[0], v.position[1]) > surface.box.spacing)
      ASSERT_NEAR(amplitude.Magnitude(v.position[0], v.position[1], v.position[2]), surface.level,
                1e-3 * surface.level);
}

TEST_P(ComplexSurface, EachVertexHasTheColourOfTheRealPartsSign) {
  const SurfaceMesh& mesh = SurfaceOf(GetParam().state, 40).mesh;
  int counted[2] = {0, 0};
  for (const SurfaceVertex& v : mesh.vertices) {
    const int expected = GetParam().realSign(v.position[0], v.position[1], v.position[2]);
    if (expected == 0) continue;
    ASSERT_EQ(v.sign, expected) << v.position[0] << ", " << v.position[1] << ", " << v.position[2];
    ++counted[expected > 0];
  }
  EXPECT_GT(counted[1], 100);
}

INSTANTIATE_TEST_SUITE_P(States, ComplexSurface, ::testing::ValuesIn(kCases));

// |[2,1,1]| = |R_21| sin theta sqrt(3 / 8 pi) is the same at every azimuth and 0 on the z
// axis: a ring about z, its hole open where it is wider than a cell (beyond |z| = 3 on this
// grid), both colours in halves.
TEST(ComplexSurfaceShape, The211SurfaceIsARingAboutZ) {
  const SurfaceMesh& mesh = SurfaceOf("[2,1,1]", 40).mesh;
  const MeshInside inside(mesh);
  // A little off the axis, so that the ray along x meets no vertex on y = 0.
  for (double z = 3; z <= 6; z += 0.5) {
    EXPECT_FALSE(inside.Contains(0.01, 0.013, z)) << "z " << z;
    EXPECT_FALSE(inside.Contains(0.01, 0.013, -z)) << "z " << -z;
  }
  for (double azimuth = 0; azimuth < 6.28; azimuth += 0.5)
    EXPECT_TRUE(inside.Contains(4 * std::cos(azimuth), 4 * std::sin(azimuth), 0)) << "azimuth " << azimuth;
  int negative = 0;
  for (const SurfaceVertex& v : mesh.vertices) negative += v.sign < 0;
  EXPECT_NEAR(double(negative) / mesh.vertices.size(), 0.5, 0.05);
}

// A real state's grid holds psi with its sign, and its surface is the sheet psi = +psi*
// followed by psi = -psi*, vertex for vertex, as before complex states had surfaces.
TEST(RealSurface, StaysTheTwoSheetsOfItsSignedGrid) {
  for (const char* state : {"2p_z", "sp3"}) {
    SCOPED_TRACE(state);
    const StateAmplitude amplitude(StateNamed(state));
    std::string error;
    const std::optional<LevelGrid> found = SampleLevelGrid(StateNamed(state), amplitude, 0.9, 40, &error);
    ASSERT_TRUE(found) << error;
    EXPECT_LT(*std::min_element(found->grid.values.begin(), found->grid.values.end()), 0);
    SurfaceMesh sheets;
    for (const int sign : {1, -1}) {
      const std::optional<SurfaceMesh> sheet = ExtractLevelSurface(found->grid, found->level, sign, amplitude, &error);
      ASSERT_TRUE(sheet) << error;
      sheets.Append(*sheet);
    }
    const SurfaceMesh& built = SurfaceOf(state, 40).mesh;
    ASSERT_EQ(built.vertices.size(), sheets.vertices.size());
    EXPECT_EQ(built.triangles, sheets.triangles);
    for (std::size_t v = 0; v < built.vertices.size(); ++v) {
      ASSERT_EQ(built.vertices[v].position, sheets.vertices[v].position) << "vertex " << v;
      ASSERT_EQ(built.vertices[v].sign, sheets.vertices[v].sign) << "vertex " << v;
    }
  }
}

}  // namespace
