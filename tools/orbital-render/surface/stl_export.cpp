// Binary STL: an 80-byte header, the facet count, then per facet its normal, its three
// corners and two bytes of attributes, all little-endian.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/orbital-render/surface/mesh_export.h"

namespace {

void PutWord(std::vector<unsigned char>& bytes, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(word >> shift));
}

void PutVector(std::vector<unsigned char>& bytes, const std::array<float, 3>& v) {
  for (const float component : v) PutWord(bytes, std::bit_cast<std::uint32_t>(component));
}

// The facet's own normal, from its winding, which is counter-clockwise seen from outside.
std::array<float, 3> FacetNormal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                 const std::array<float, 3>& c) {
  const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
  const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length == 0) return {0, 0, 0};
  return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

std::vector<unsigned char> Header(const MeshDescription& description) {
  // Not "solid ...": readers take a header that starts so for a text file.
  const std::string text = "orbital-render boundary surface of " + description.state + ", Bohr radii";
  std::vector<unsigned char> header(80, ' ');
  std::memcpy(header.data(), text.data(), std::min<std::size_t>(text.size(), header.size()));
  return header;
}

}  // namespace

std::string WriteStl(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream) {
  std::vector<unsigned char> bytes = Header(description);
  PutWord(bytes, static_cast<std::uint32_t>(mesh.triangles.size()));
  for (const auto& triangle : mesh.triangles) {
    const auto& a = mesh.vertices[triangle[0]].position;
    const auto& b = mesh.vertices[triangle[1]].position;
    const auto& c = mesh.vertices[triangle[2]].position;
    PutVector(bytes, FacetNormal(a, b, c));
    PutVector(bytes, a);
    PutVector(bytes, b);
    PutVector(bytes, c);
    bytes.push_back(0);
    bytes.push_back(0);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
    return std::string("the STL could not be written: ") + std::strerror(errno);
  return {};
}
