// The point file opened as a regular file only, its tokens read through PointText.
#include "scene/point_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/files/regular_file.h"
#include "scene/point_text.h"

D3DXVECTOR4 ColorOfSign(std::int32_t sign) {
  if (sign > 0) return {0.8f, 0.0f, 0.8f, 1.0f};
  if (sign < 0) return {0.0f, 0.8f, 0.8f, 1.0f};
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

namespace {

// A read error ends the file, as it ends a stream's reading.
std::size_t ReadSome(int descriptor, char* into, std::size_t room) {
  for (;;) {
    const ssize_t got = read(descriptor, into, room);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A read interrupted by a signal is tried again, since returning 0 would make PointText take
    // the file as ended.
    if (errno != EINTR) return 0;
  }
}

void ReadPoints(int descriptor, OrbitalVertex* vertices) {
  PointText text([descriptor](char* into, std::size_t room) { return ReadSome(descriptor, into, room); });
  // Declared outside the loop so that a failed read leaves the previous point's value. If the file
  // ends after the second point's y, that point keeps the first one's z and sign, and every later
  // point repeats the mix.
  float x = 0.0f, y = 0.0f, z = 0.0f;
  std::int32_t sign = 0;
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i) {
    text.Read(x);
    text.Read(y);
    text.Read(z);
    text.Read(sign);
    vertices[i].position = {x, y, z, 1.0f};
    vertices[i].color = ColorOfSign(sign);
  }
}

}  // namespace

PointsRead ReadPointFile(const std::string& path) {
  PointsRead read{std::make_unique<OrbitalVertex[]>(kOrbitalPointCount), false, {}};
  const OpenedFile file = OpenRegularFile(path);
  read.opened = file.descriptor >= 0;
  read.problem = file.problem;
  // The array already has its full length here, so a caller gets zeroed points, not null.
  if (!read.opened) return read;
  ReadPoints(file.descriptor, read.vertices.get());
  close(file.descriptor);
  return read;
}
