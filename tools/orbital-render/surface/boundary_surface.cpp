// The grid's level, then its surface.
#include "tools/orbital-render/surface/boundary_surface.h"

#include <vector>

#include "tools/orbital-render/surface/boundary_grid.h"
#include "tools/orbital-render/surface/level_surface.h"

// Finds the level on a sampled grid, then meshes that level once per sign into a single mesh. The
// same amplitude serves both the sampling and the extraction, and error is left to whichever of
// the two steps fails.
std::optional<BoundarySurface> BuildBoundarySurface(const orbital::ComplexSuperposition& state,
                                                    const SurfaceRequest& request,
                                                    std::string* error) {
  const StateAmplitude amplitude(state);
  std::optional<LevelGrid> found =
      SampleLevelGrid(state, amplitude, request.probability, request.gridPoints, error);
  if (!found) return std::nullopt;
  BoundarySurface surface{{}, found->level, found->grid.box};
  // A complex state's |psi| has one surface, which meets no other.
  const std::vector<int> signs = amplitude.IsReal() ? std::vector<int>{1, -1} : std::vector<int>{1};
  for (const int sign : signs) {
    std::optional<SurfaceMesh> mesh = ExtractLevelSurface(found->grid, found->level, sign, amplitude, error);
    // A failure on the second sign also discards the first sign's mesh, so a caller gets the whole
    // surface or none.
    if (!mesh) return std::nullopt;
    surface.mesh.Append(*mesh);
  }
  return surface;
}
