// orbital-render's options for the wave function's own pictures: --surface [P], --slice
// PLANE, --export FILE and --grid N.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/orbital-render/mesh_format.h"
#include "tools/orbital-render/surface/boundary_surface.h"
#include "tools/orbital-render/surface/slice_plane.h"

struct SurfaceOptions {
  std::optional<double> probability;  // --surface [P]: the picture is the boundary surface
  std::optional<SlicePlane> slice;    // --slice PLANE: the picture is the slice
  std::string sliceText;              // as given
  std::string exportPath;             // --export FILE: the boundary surface as a mesh
  MeshFormat exportFormat = MeshFormat::Glb;
  std::optional<int> gridPoints;      // --grid N; none: the picture's or the export's default

  // What the boundary surface is asked for with: the probability and the grid.
  SurfaceRequest Request() const;
  bool WantsMesh() const { return probability || !exportPath.empty(); }
  bool WantsWaveFunction() const { return WantsMesh() || slice || gridPoints; }
};

// When arguments[at] is one of these options, reads it and its value (moving `at` to the
// last argument taken) and returns true, with error set on a mistake; false otherwise.
bool ReadSurfaceOption(const std::vector<std::string>& arguments, std::size_t& at,
                       SurfaceOptions& options, std::string* error);

// What the options say together with the rest; empty when they fit.
std::string CheckSurfaceOptions(const SurfaceOptions& options, bool stateGiven, bool framesGiven);

extern const char* const kSurfaceUsage;
