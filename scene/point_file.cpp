#include "scene/point_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>

#include "scene/point_text.h"

D3DXVECTOR4 ColorOfSign(std::int32_t sign) {
  if (sign > 0) return {0.8f, 0.0f, 0.8f, 1.0f};
  if (sign < 0) return {0.0f, 0.8f, 0.8f, 1.0f};
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

namespace {

// A directory opens as a stream on Linux and then reads nothing; it is no point file.
bool OpenPointFile(const std::filesystem::path& path, std::ifstream& file) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  file.open(path);
  return file.is_open();
}

void ReadPoints(std::istream& file, OrbitalVertex* vertices) {
  PointText text(file);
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
  PointsRead read{std::make_unique<OrbitalVertex[]>(kOrbitalPointCount), false};
  std::ifstream file;
  file.imbue(std::locale::classic());
  read.opened = OpenPointFile(std::filesystem::path(path), file);
  if (read.opened) ReadPoints(file, read.vertices.get());
  return read;
}
