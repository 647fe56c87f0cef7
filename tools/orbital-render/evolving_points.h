// The points of --evolve's frames: frame k shows the state at k span / frames of its time,
// sampled into one memory file with point i of every frame drawn from the same random
// numbers, and read back as the scene reads a point file.
#pragma once

#include <memory>
#include <string>

#include "sampled_point_file.h"
#include "scene/orbital_points.h"
#include "tools/orbital-render/sampled_points.h"

class EvolvingPoints {
 public:
  // `first` asks for the points at time 0; frames at least 1.
  EvolvingPoints(const orbital::PointFileRequest& first, double span, unsigned frames);

  // Writes frame `index`'s points into `file`; empty on success, otherwise what failed.
  std::string Sample(unsigned index, SampledPoints& file) const;
  // The same, read into `vertices` (kOrbitalPointCount of them).
  std::string Vertices(unsigned index, SampledPoints& file,
                       std::unique_ptr<OrbitalVertex[]>& vertices) const;

 private:
  orbital::PointFileRequest request_;
  double span_;
  unsigned frames_;
};
