// Text written in the classic locale's number format whatever the user's, since OBJ
// readers expect a dot.
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "tools/orbital-render/surface/mesh_export.h"
#include "tools/orbital-render/surface/mesh_frames.h"

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float, which
// fits well within 32 characters. It adds no terminating null, so the end comes from written.ptr.
void PutNumber(std::string& text, float value) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text += ' ';
  text.append(digits, written.ptr);
}

void PutLine(std::string& text, const char* tag, const std::array<float, 3>& values) {
  text += tag;
  for (const float value : values) PutNumber(text, value);
}

// The triangles of one sign, or with sign 0 all of them.
void PutObject(std::string& text, const SurfaceMesh& mesh, int sign) {
  const auto triangles = sign == 0 ? mesh.triangles : TrianglesOfSign(mesh, sign);
  // A sign without triangles gets no object line at all, rather than an empty object.
  if (triangles.empty()) return;
  text += sign > 0 ? "o positive\n" : sign < 0 ? "o negative\n" : "o surface\n";
  for (const auto& triangle : triangles) {
    text += 'f';
    for (const std::uint32_t corner : triangle) {
      // OBJ counts from 1, and the form is position//normal with no texture index. One number
      // serves for both: triangle {0, 1, 2} becomes "f 1//1 2//2 3//3".
      const std::string index = std::to_string(corner + 1);
      text += ' ' + index + "//" + index;
    }
    text += '\n';
  }
}

}  // namespace

std::string WriteObj(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream) {
  std::string text = "# orbital-render boundary surface of " + description.state +
                     ", enclosing " + std::to_string(description.enclosedProbability) +
                     " of the probability; Bohr radii, y up (physics z)\n";
  for (const SurfaceVertex& vertex : mesh.vertices) {
    PutLine(text, "v", YUp(vertex.position));
    // A vertex of sign 0 takes the positive colour.
    const std::array<float, 3> colour = SignColour(vertex.sign >= 0 ? 1 : -1);
    for (const float channel : colour) PutNumber(text, channel);
    text += '\n';
  }
  // The normals must follow the same order as the positions above, since the faces use one index
  // for both.
  for (const SurfaceVertex& vertex : mesh.vertices) {
    PutLine(text, "vn", YUp(vertex.normal));
    text += '\n';
  }
  if (description.colouredByVertex) {
    PutObject(text, mesh, 0);
  } else {
    // Both objects index the one shared vertex list, so splitting the triangles by sign needs no
    // renumbering.
    PutObject(text, mesh, 1);
    PutObject(text, mesh, -1);
  }
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size())
    return std::string("the OBJ could not be written: ") + std::strerror(errno);
  return {};
}
