// The grid's level, then its surface.
#include "tools/orbital-render/surface/boundary_surface.h"

#include "tools/orbital-render/surface/boundary_grid.h"
#include "tools/orbital-render/surface/level_surface.h"

std::optional<BoundarySurface> BuildBoundarySurface(const orbital::Superposition& state,
                                                    const SurfaceRequest& request,
                                                    std::string* error) {
  const StateAmplitude amplitude(state);
  std::optional<LevelGrid> found =
      SampleLevelGrid(state, amplitude, request.probability, request.gridPoints, error);
  if (!found) return std::nullopt;
  std::optional<SurfaceMesh> mesh = ExtractLevelSurface(found->grid, found->level, amplitude, error);
  if (!mesh) return std::nullopt;
  return BoundarySurface{std::move(*mesh), found->level, found->grid.box};
}
