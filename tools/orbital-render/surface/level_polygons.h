// The polygons of one level of a grid, found by OpenVDB's volumeToMesh in a module of its
// own (orbital-surface-mesher.so), loaded only when a surface is made: OpenVDB brings
// log4cplus, which starts a pool of threads as soon as it is loaded, and that would cost
// every other run of orbital-render the start and the end of those threads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GridLevelRequest {
  const float* values;        // z fastest, then y, then x
  std::array<int, 3> counts;  // points along x, y and z
  std::array<double, 3> origin;
  double spacing;
  double level;               // the region sign value > level is the inside
  int sign;                   // 1 or -1
};

struct LevelPolygons {
  std::vector<std::array<float, 3>> points;  // in the grid's frame
  std::vector<std::array<std::uint32_t, 3>> triangles;
  std::vector<std::array<std::uint32_t, 4>> quads;
  std::string error;  // empty on success
};

// The module's one entry point.
extern "C" void OrbitalExtractLevelPolygons(const GridLevelRequest* request, LevelPolygons* polygons);

// Loads the module once (beside the program's folder, in ../LIBDIR/orbital-viewer) and
// calls it. None, with error set, when the module cannot be loaded or fails.
std::optional<LevelPolygons> ExtractLevelPolygons(const GridLevelRequest& request, std::string* error);
