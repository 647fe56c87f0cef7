// The boundary surface of a state: |psi| = psi*, where the region |psi| > psi* holds a
// given share of the probability, as a closed mesh coloured by the sign of Re psi.
#pragma once

#include <optional>
#include <string>

#include "complex_superposition.h"
#include "tools/orbital-render/surface/grid_box.h"
#include "tools/orbital-render/surface/surface_mesh.h"

inline constexpr double kDefaultEnclosedProbability = 0.9;
// A picture looks the same from 64 points up (the vertices sit on the exact level and the
// normals are the exact gradient's) and draws faster; a mesh for other programs keeps more.
inline constexpr int kDefaultPictureGridPoints = 64;
inline constexpr int kDefaultExportGridPoints = 128;
inline constexpr int kFewestGridPoints = 16;
inline constexpr int kMostGridPoints = 320;

struct SurfaceRequest {
  double probability = kDefaultEnclosedProbability;  // in (0, 1)
  int gridPoints = kDefaultPictureGridPoints;  // along the longest side of the grid's box
};

struct BoundarySurface {
  SurfaceMesh mesh;
  double level = 0;  // psi*, in Bohr radii^(-3/2)
  GridBox box;       // of the grid it was found on
};

// None, with error set, when no grid holds the share or the extraction fails.
std::optional<BoundarySurface> BuildBoundarySurface(const orbital::ComplexSuperposition& state,
                                                    const SurfaceRequest& request,
                                                    std::string* error);
