// Reading one point file into vertices, the part of LoadPoints that needs neither the
// held path nor a message box, so that it can also run ahead on a worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/orbital_points.h"

// A point's colour by the sign of the wave function there: purple for positive, cyan for
// negative, and transparent black for 0.
D3DXVECTOR4 ColorOfSign(std::int32_t sign);

struct PointsRead {
  std::unique_ptr<OrbitalVertex[]> vertices;  // kOrbitalPointCount, array new
  bool opened;
  std::string problem;  // why it could not be opened
};

// The vertices of the file at path (UTF-8) as LoadPoints describes; all zero, and opened
// false, when it cannot be opened or is no regular file (a FIFO or a device is refused
// without waiting for it).
PointsRead ReadPointFile(const std::string& path);
