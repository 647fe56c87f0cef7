// The whole file into memory, then strtof and strtol.
#include "bench/strtof_points.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Reads a text file of points into a fixed number of vertices. The file is loaded whole, then one
// cursor walks the text, taking three floats and an integer per vertex; the integer's sign picks
// the colour.
constexpr std::size_t kPointCount = 10000;

void SetSignColour(float* color, long sign) {
  const float positive[4] = {0.8f, 0.0f, 0.8f, 1.0f};
  const float negative[4] = {0.0f, 0.8f, 0.8f, 1.0f};
  const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float* chosen = sign > 0 ? positive : sign < 0 ? negative : none;
  for (int i = 0; i < 4; ++i) color[i] = chosen[i];
}

}  // namespace

std::vector<PointVertex> ReadPointsWithStrtof(const std::string& path) {
  std::vector<PointVertex> vertices(kPointCount, PointVertex{});
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return vertices;
  std::string text;
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);

  const char* cursor = text.c_str();
  char* end = nullptr;
  for (PointVertex& vertex : vertices) {
    // Once the text runs out, strtof and strtol convert nothing, return 0 and leave end in place,
    // so the remaining vertices get position 0, 0, 0, 1 and no colour.
    const float x = std::strtof(cursor, &end);
    const float y = std::strtof(end, &end);
    const float z = std::strtof(end, &end);
    const long sign = std::strtol(end, &end, 10);
    cursor = end;
    vertex = PointVertex{{x, y, z, 1.0f}, {}};
    SetSignColour(vertex.color, sign);
  }
  return vertices;
}
