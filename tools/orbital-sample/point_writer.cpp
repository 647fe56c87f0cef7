// Lines are gathered in a large buffer and written in blocks.
#include "point_writer.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "point_format.h"

namespace orbital {
namespace {

// Points become text in a memory buffer that goes to the stream when nearly full or on Flush; a
// stream failure is remembered, not returned by Add.
constexpr std::size_t bufferSize = 1 << 20;

// Converting a double beyond the float range is undefined, so look first.
bool FitsFloat(double value) { return std::abs(value) <= std::numeric_limits<float>::max(); }

}  // namespace

PointWriter::PointWriter(std::FILE* stream, double scale, AxisOrder axes)
    : stream(stream), scale(scale), axes(axes), buffer(bufferSize) {}

bool PointWriter::Add(const OrbitalPoint& point) {
  const bool zUp = axes == AxisOrder::zUp;
  const double x = point.x * scale;
  // With zUp, the point (1, 2, 3) at scale 1 is written as "1 3 2".
  const double y = (zUp ? point.z : point.y) * scale;
  const double z = (zUp ? point.y : point.z) * scale;
  // NaN is refused too, since its comparison is false.
  if (!FitsFloat(x) || !FitsFloat(y) || !FitsFloat(z)) return false;
  // FormatPointLine needs room for a whole line, so the buffer is emptied once used exceeds
  // 1048576 - 64 = 1048512.
  if (buffer.size() - used < maxPointLineLength) WriteBuffer();
  used = FormatPointLine(buffer.data() + used, static_cast<float>(x), static_cast<float>(y),
                         static_cast<float>(z), point.sign) -
         buffer.data();
  return true;
}

void PointWriter::WriteBuffer() {
  if (used > 0 && writeError == 0 && std::fwrite(buffer.data(), 1, used, stream) != used)
    writeError = errno != 0 ? errno : EIO;
  // Reset even after a failure, dropping the text, so Add always has room.
  used = 0;
}

bool PointWriter::Flush() {
  WriteBuffer();
  if (writeError == 0 && std::fflush(stream) != 0) writeError = errno != 0 ? errno : EIO;
  return writeError == 0;
}

}  // namespace orbital
