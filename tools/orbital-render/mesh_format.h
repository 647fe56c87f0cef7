// The mesh formats --export writes, told apart by the file's extension.
#pragma once

#include <optional>
#include <string_view>

enum class MeshFormat { Glb, Stl, Obj };

// The format of ".glb", ".stl" or ".obj" (any letter case) at the end of path; nothing
// for any other ending.
std::optional<MeshFormat> MeshFormatOfPath(std::string_view path);
