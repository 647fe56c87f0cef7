// The estimate writes the first points with WritePointFile itself into memory, so it
// measures the very lines the file will hold; statvfs gives the room left to a user.
#include "output_room.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>

#include "progress_bar.h"

namespace orbital {
namespace {

constexpr std::uint64_t kMeasuredPoints = 4096;

// The bytes the file of request takes, from the lines of its first few thousand points.
std::uint64_t EstimatedPointFileBytes(const PointFileRequest& request) {
  PointFileRequest measured = request;
  measured.count = std::min(request.count, kMeasuredPoints);
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&text, &size);
  if (memory == nullptr) return 0;
  const bool written = WritePointFile(measured, memory, "memory").empty();
  std::fclose(memory);
  std::free(text);
  if (!written) return 0;
  const double perPoint = static_cast<double>(size) / static_cast<double>(measured.count);
  return static_cast<std::uint64_t>(std::ceil(perPoint * static_cast<double>(request.count)));
}

// "35 MB", "1.2 TB": bytes in decimal units, to two figures.
std::string ShortSize(std::uint64_t bytes) {
  const char* const units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1000.0 && unit < 6) {
    value /= 1000.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : value < 10.0 ? "%.1f %s" : "%.0f %s",
                value, units[unit]);
  return text;
}

}  // namespace

std::string AnnounceAndCheckRoom(const PointFileRequest& request, std::FILE* stream,
                                 const std::string& streamName, std::FILE* messages) {
  if (request.count < progressBarMinimumCount) return {};  // a few megabytes at most
  const std::uint64_t bytes = EstimatedPointFileBytes(request);
  std::fprintf(messages, "orbital-sample: %" PRIu64 " points, about %s\n", request.count,
               ShortSize(bytes).c_str());
  struct stat status;
  struct statvfs room;
  const int descriptor = fileno(stream);
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || fstatvfs(descriptor, &room) != 0)
    return {};
  const std::uint64_t available = static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
  if (available >= bytes) return {};
  return "cannot write " + streamName + ": the points take about " + ShortSize(bytes) +
         " and its file system has " + ShortSize(available) + " free";
}

}  // namespace orbital
