// The point file orbital-sample writes for a state, time, count, seed and scale, as one
// call, so that every program that samples gets the very same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "complex_superposition.h"
#include "point_writer.h"
#include "random_source.h"

namespace orbital {

struct PointFileRequest {
  ComplexSuperposition state;  // normalised
  std::uint64_t count;         // at least 1
  std::uint64_t seed;
  double scale;  // positive and finite
  AxisOrder axes = AxisOrder::zUp;
  double time = 0;  // of the state, in atomic units
  RandomStreams streams = RandomStreams::OneForAll;
};

// Samples the points and writes them to `stream` ("x y z sign" a line) and flushes it; the
// stream stays the caller's. With a `progressTerminal`, large counts draw a progress bar
// there. Empty on success, otherwise what went wrong as one sentence, naming the stream
// by `streamName` ("cannot write points.dat: No space left on device").
std::string WritePointFile(const PointFileRequest& request, std::FILE* stream,
                           const std::string& streamName, std::FILE* progressTerminal = nullptr);

}  // namespace orbital
