// Loading the viewer's 10000 points with the stream extraction it uses, against a plain
// strtof loop over the same file, both from opening the file to the last value.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/strtof_points.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/orbital_points.h"

WCHAR dataFilePath[kDataFilePathLength] = u"";

namespace {

const std::string kPointFile = std::string(ORBITAL_SOURCE_DIR) + "/media/orbital_2s.dat";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void load_vs_strtof(benchmark::State& state) {
  const std::u16string path = Utf8ToUtf16(kPointFile);
  std::copy(path.begin(), path.end(), dataFilePath);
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
