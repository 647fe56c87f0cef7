// The boundary surface as a file for other programs: binary glTF, binary STL or OBJ, all in
// Bohr radii. Each writes to a stream that stays the caller's and returns "" on success,
// otherwise what failed.
#pragma once

#include <cstdio>
#include <string>

#include "tools/orbital-render/surface/surface_mesh.h"

// What a file says about its surface besides the mesh.
struct MeshDescription {
  std::string state;          // as the user named it
  double enclosedProbability;
  // A complex state's one surface |psi| = psi*, each vertex in the colour of Re psi's sign
  // there, rather than two surfaces of one colour each.
  bool colouredByVertex = false;
};

// glTF 2.0's binary container (by tinygltf), y up as glTF wants it: physics (x, y, z) is
// glTF's (x, z, -y). One mesh of two primitives, one per sign, each with its material in
// the sign's colour, sharing the positions and normals; the asset's extras name the unit.
// Coloured by vertex: one primitive, its material white and its COLOR_0 the sign's colour.
std::string WriteGlb(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream);

// Binary STL, z up (the physics frame as it is), for printing: both signs' closed surfaces
// in one solid, each facet's normal pointing out.
std::string WriteStl(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream);

// Wavefront OBJ, y up as glTF: the shared vertices with their colours (the "v x y z r g b"
// that Blender and MeshLab read) and normals, the triangles in objects "positive" and
// "negative", or all in one object "surface" when coloured by vertex.
std::string WriteObj(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream);
