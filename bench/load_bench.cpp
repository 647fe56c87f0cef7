// Loading the viewer's 10000 points with the stream extraction it uses, against a plain
// strtof loop over the same file, both from opening the file to the last value.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The hand-written reference: the whole file into memory, then strtof and strtol.
std::vector<OrbitalVertex> ReadWithStrtof(const std::string& path) {
  std::vector<OrbitalVertex> vertices(kOrbitalPointCount);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return vertices;
  std::string text;
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);

  const char* cursor = text.c_str();
  char* end = nullptr;
  for (OrbitalVertex& vertex : vertices) {
    const float x = std::strtof(cursor, &end);
    const float y = std::strtof(end, &end);
    const float z = std::strtof(end, &end);
    const long sign = std::strtol(end, &end, 10);
    cursor = end;
    vertex.position = {x, y, z, 1.0f};
    vertex.color = sign > 0   ? D3DXVECTOR4(0.8f, 0.0f, 0.8f, 1.0f)
                   : sign < 0 ? D3DXVECTOR4(0.0f, 0.8f, 0.8f, 1.0f)
                              : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
  }
  return vertices;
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
    benchmark::DoNotOptimize(ReadWithStrtof(kPointFile));
    strtofMs += MillisecondsSince(start);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadMs / runs;
  state.counters["strtof_ms"] = strtofMs / runs;
  state.counters["ratio"] = loadMs / strtofMs;
}
BENCHMARK(load_vs_strtof)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
