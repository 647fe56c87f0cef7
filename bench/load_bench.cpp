// Loading the viewer's 10000 points with its own reader (scene/point_text.h), against a plain
// strtof loop over the same file, both from opening the file to the last value.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/strtof_points.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/orbital_points.h"

namespace {

const std::string kPointFile = std::string(ORBITAL_SOURCE_DIR) + "/media/orbital_2s.dat";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both ways read the very same points, and not the zeros of a file that cannot be opened.
bool BothReadTheCloud() {
  OrbitalVertex* vertices = nullptr;
  LoadPoints(vertices);
  const std::vector<PointVertex> reference = ReadPointsWithStrtof(kPointFile);
  bool same = reference.size() == kOrbitalPointCount && vertices[0].position.w == 1.0f;
  for (std::size_t i = 0; same && i < kOrbitalPointCount; ++i) {
    same = std::equal(reference[i].position, reference[i].position + 4, &vertices[i].position.x);
  }
  delete[] vertices;
  return same;
}

void load_vs_strtof(benchmark::State& state) {
  if (!HoldDataFilePath(Utf8ToUtf16(kPointFile)))
    return state.SkipWithError("the point file's path is too long");
  if (!BothReadTheCloud()) return state.SkipWithError("the two loaders disagree on the points");
  double loadMs = 0, strtofMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    OrbitalVertex* vertices = nullptr;
    LoadPoints(vertices);
    benchmark::DoNotOptimize(vertices);
    delete[] vertices;
    loadMs += MillisecondsSince(start);

    start = Clock::now();
    benchmark::DoNotOptimize(ReadPointsWithStrtof(kPointFile));
    strtofMs += MillisecondsSince(start);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadMs / runs;
  state.counters["strtof_ms"] = strtofMs / runs;
  state.counters["ratio"] = loadMs / strtofMs;
}
BENCHMARK(load_vs_strtof)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
