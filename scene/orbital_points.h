// OrbitalVertex, the vertex of the point cloud, and LoadPoints, which reads the point file.
#pragma once

#include <cstddef>

#include "platform/d3dx10/vector.h"

constexpr std::size_t kOrbitalPointCount = 10000;

// Laid out byte for byte as the vertex buffer and the input layout expect.
struct OrbitalVertex {
  D3DXVECTOR4 position;  // x, y, z from the file, and 1
  D3DXVECTOR4 color;     // red, green, blue, alpha by the wave function's sign
};
static_assert(sizeof(OrbitalVertex) == 32, "the input layout reads 32-byte vertices");
static_assert(offsetof(OrbitalVertex, color) == 16, "the input layout reads COLOR at 16");

// Allocates 10000 vertices into `vertices` (the caller owns them, array delete) and fills
// them from the file named by dataFilePath: x, y, z and an integer sign per point, read as
// whitespace-separated tokens in the classic locale. A read that fails keeps the value read
// before it, so after a short file the last point repeats; values never read are zero.
// A file that cannot be opened is reported in a message box and leaves all vertices zero.
void LoadPoints(OrbitalVertex*& vertices);
