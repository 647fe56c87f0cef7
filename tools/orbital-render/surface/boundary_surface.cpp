// The grid's level, then its surface.
#include "tools/orbital-render/surface/boundary_surface.h"

#include "tools/orbital-render/surface/boundary_grid.h"
#include "tools/orbital-render/surface/level_surface.h"

std::optional<BoundarySurface> BuildBoundarySurface(const orbital::ComplexSuperposition& state,
                                                    const SurfaceRequest& request,
                                                    std::string* error) {
  const StateAmplitude amplitude(state);
  std::optional<LevelGrid> found =
      SampleLevelGrid(state, amplitude, request.probability, request.gridPoints, error);
  if (!found) return std::nullopt;
  BoundarySurface surface{{}, found->level, found->grid.box};
  for (const int sign : {1, -1}) {
    std::optional<SurfaceMesh> mesh = ExtractLevelSurface(found->grid, found->level, sign, amplitude, error);
    if (!mesh) return std::nullopt;
    surface.mesh.Append(*mesh);
  }
  return surface;
}
