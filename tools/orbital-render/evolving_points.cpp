// A frame's time is worked out anew from its index, never summed, so the last frame ends
// exactly one span after the first begins.
#include "tools/orbital-render/evolving_points.h"

#include "scene/point_file.h"

EvolvingPoints::EvolvingPoints(const orbital::PointFileRequest& first, double span, unsigned frames)
    : request_(first), span_(span), frames_(frames) {
  request_.streams = orbital::RandomStreams::OnePerPoint;
}

std::string EvolvingPoints::Sample(unsigned index, SampledPoints& file) const {
  orbital::PointFileRequest request = request_;
  request.time = span_ * index / frames_;
  return file.Sample(request);
}

std::string EvolvingPoints::Vertices(unsigned index, SampledPoints& file,
                                     std::unique_ptr<OrbitalVertex[]>& vertices) const {
  const std::string problem = Sample(index, file);
  if (!problem.empty()) return "frame " + std::to_string(index + 1) + ": " + problem;
  PointsRead read = ReadPointFile(file.Path());
  if (!read.opened)
    return "frame " + std::to_string(index + 1) + ": the sampled points cannot be read";
  vertices = std::move(read.vertices);
  return {};
}
