// Writes orbital points to a stream as point-file lines, scaled and rounded to floats.
#pragma once

#include <cstdio>
#include <vector>

#include "orbital_sampler.h"

namespace orbital {

// Where the physics frame's axes land in the file, whose frame is the viewer's (left-handed,
// y up, the start view looking along +z).
enum class AxisOrder {
  zUp,      // (x, z, y): physics z up, x right, y away from the start view, not mirrored
  physics,  // (x, y, z) as they are, for analysis
};

class PointWriter {
 public:
  // Coordinates are written as Bohr radii times `scale`. The stream stays the caller's.
  PointWriter(std::FILE* stream, double scale, AxisOrder axes);

  // Appends the point; false (and nothing written) when a scaled coordinate does not fit
  // a 32-bit float.
  bool Add(const OrbitalPoint& point);
  // Hands everything added to the stream and flushes it; false when the stream failed
  // now or earlier, with the errno of the failure in WriteError().
  bool Flush();
  int WriteError() const { return writeError; }

 private:
  void WriteBuffer();

  std::FILE* stream;
  double scale;
  AxisOrder axes;
  std::vector<char> buffer;
  std::size_t used = 0;
  int writeError = 0;
};

}  // namespace orbital
