// The points of --state, sampled into an anonymous memory file with the very bytes
// orbital-sample writes, and read by the scene through a path like any point file.
#pragma once

#include <cstdio>
#include <string>

#include "sampled_point_file.h"

class SampledPoints {
 public:
  SampledPoints() = default;
  ~SampledPoints();
  SampledPoints(const SampledPoints&) = delete;
  SampledPoints& operator=(const SampledPoints&) = delete;

  // Samples and writes the points, in place of any written before; empty on success,
  // otherwise what failed.
  std::string Sample(const orbital::PointFileRequest& request);
  // "/proc/self/fd/N": opening it reads the points from their start.
  const std::string& Path() const { return path_; }

 private:
  std::string Open();

  std::FILE* stream_ = nullptr;  // holds the memory file open
  std::string path_;
};
