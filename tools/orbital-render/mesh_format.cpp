// The extension names the format.
#include "tools/orbital-render/mesh_format.h"

#include "tools/orbital-render/file_extension.h"

// Matches the lower-cased extension against the three mesh endings in turn; an ending it does not
// know gives an empty optional.
std::optional<MeshFormat> MeshFormatOfPath(std::string_view path) {
  const std::string extension = LowerCaseExtension(path);
  if (extension == "glb") return MeshFormat::Glb;
  if (extension == "stl") return MeshFormat::Stl;
  if (extension == "obj") return MeshFormat::Obj;
  return std::nullopt;
}
