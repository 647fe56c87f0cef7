// The read-ahead runs on a detached thread that hands its points over through a promise:
// the exit never waits for a read that nobody took (a file on a stalled network share may
// never end), and a thread that cannot be started, or a read that throws, leaves nothing pending, so
// that LoadPoints reads the file itself, as without a read-ahead.
#include "scene/point_prefetch.h"

#include <exception>
#include <future>
#include <thread>
#include <utility>

#include "platform/framework/worker_threads.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

struct Prefetch {
  std::string path;
  std::future<std::optional<PointsRead>> points;  // nothing: the read failed
};

Prefetch pending;

void ReadAhead(std::promise<std::optional<PointsRead>> points, const std::string& path) {
  std::optional<PointsRead> read;
  try {
    read = ReadPointFile(path);
  } catch (const std::exception&) {
    read.reset();  // out of memory, say: LoadPoints reads again and reports what it can
  }
  points.set_value(std::move(read));
}

}  // namespace

void PrefetchPoints() {
  pending = Prefetch{};
  const std::optional<std::string> exactPath = ExactUtf8(HeldDataFilePath());
  if (!kWorkerThreadsCanStart || !exactPath) return;
  try {
    std::string path = *exactPath;
    std::promise<std::optional<PointsRead>> points;
    std::future<std::optional<PointsRead>> taken = points.get_future();
    std::thread(ReadAhead, std::move(points), path).detach();
    pending = Prefetch{std::move(path), std::move(taken)};
  } catch (const std::exception&) {
    // No thread (std::system_error) or no memory: nothing is pending.
  }
}

void HandOverPoints(std::string path, PointsRead read) {
  std::promise<std::optional<PointsRead>> points;
  std::future<std::optional<PointsRead>> taken = points.get_future();
  points.set_value(std::move(read));
  pending = Prefetch{std::move(path), std::move(taken)};
}

std::optional<PointsRead> TakePrefetchedPoints(const std::string& path) {
  if (!pending.points.valid() || pending.path != path) return std::nullopt;
  Prefetch taken = std::exchange(pending, Prefetch{});
  return taken.points.get();
}
