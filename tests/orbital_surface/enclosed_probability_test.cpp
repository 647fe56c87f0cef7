// The region inside the surface holds the probability asked for: a share P of the state's
// exact samples lies inside the mesh, and for 2p_z the exact integral over the region
// |psi| > psi* is P to 0.5 %.
#include <gtest/gtest.h>

#include <cmath>

#include "built_surfaces.h"
#include "evolved_state_sampler.h"
#include "exact_2pz_enclosed.h"
#include "mesh_inside.h"
#include "random_source.h"
#include "tools/orbital-render/surface/state_amplitude.h"

namespace {

constexpr int kSamples = 100000;

struct EnclosedCase {
  const char* state;
  double probability;
};

void PrintTo(const EnclosedCase& c, std::ostream* out) { *out << c.state << " at " << c.probability; }

class EnclosedProbabilityTest : public ::testing::TestWithParam<EnclosedCase> {};

// Inside by the mesh (the stronger test: the triangles, not only the grid) and by the exact
// |psi| > psi*: both within four standard errors of P.
TEST_P(EnclosedProbabilityTest, ThatShareOfTheSamplesLiesInside) {
  const EnclosedCase& c = GetParam();
  const BoundarySurface& surface = SurfaceOf(c.state, 64, c.probability);
  ASSERT_FALSE(surface.mesh.triangles.empty());
  const MeshInside inside(surface.mesh);
  const StateAmplitude amplitude(StateNamed(c.state));
  const orbital::EvolvedStateSampler sampler(StateNamed(c.state), 0);
  orbital::RandomSource random(7);
  int inMesh = 0, aboveLevel = 0;
  for (int i = 0; i < kSamples; ++i) {
    const orbital::OrbitalPoint p = sampler.Sample(random);
    inMesh += inside.Contains(p.x, p.y, p.z);
    aboveLevel += amplitude.Magnitude(p.x, p.y, p.z) > surface.level;
  }
  const double standardError = std::sqrt(c.probability * (1 - c.probability) / kSamples);
  EXPECT_NEAR(double(inMesh) / kSamples, c.probability, 4 * standardError);
  EXPECT_NEAR(double(aboveLevel) / kSamples, c.probability, 4 * standardError);
}

INSTANTIATE_TEST_SUITE_P(States, EnclosedProbabilityTest,
                         ::testing::Values(EnclosedCase{"2p_z", 0.9}, EnclosedCase{"3d_z2", 0.9},
                                           EnclosedCase{"sp3", 0.9}, EnclosedCase{"2s + 0.7*3d_xy", 0.9},
                                           EnclosedCase{"2p_z", 0.5}, EnclosedCase{"[2,1,1]", 0.9},
                                           EnclosedCase{"1s + i*2p_z", 0.9}));

TEST(EnclosedProbability, The2pzLevelEnclosesPWithinHalfAPercentOnCoarseAndFineGrids) {
  for (const int points : {24, 48, 128}) {
    for (const double p : {0.5, 0.9, 0.99}) {
      const BoundarySurface& surface = SurfaceOf("2p_z", points, p);
      EXPECT_NEAR(Exact2pzEnclosed(surface.level), p, 0.005 * p) << points << " points, P " << p;
    }
  }
}

}  // namespace
