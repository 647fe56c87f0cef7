// The exported meshes read back: the glTF with tinygltf (two materials, normals, the unit,
// the same counts, y up), the STL closed with its facets turned outward, the OBJ with
// the same vertices and faces in its two objects.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "built_surfaces.h"
#include "tools/orbital-render/surface/mesh_export.h"

namespace {

// Runs each writer into a temporary file and compares what comes out with the mesh that went in.
// The real-state tests go through Written, which pairs the shared 3d_z2 mesh with this
// description; the complex-state tests hand WrittenOf their own mesh and a description whose third
// field is true. GLB bytes are parsed by tinygltf, while STL and OBJ are decoded by hand, so those
// checks depend on the exact record and token layout.
const MeshDescription kDescription{"3d_z2", 0.9};

const SurfaceMesh& Mesh() { return SurfaceOf("3d_z2", 32).mesh; }

using MeshWriter = std::string (*)(const SurfaceMesh&, const MeshDescription&, std::FILE*);

// What a writer puts into a file, read back whole.
std::string WrittenOf(MeshWriter write, const SurfaceMesh& mesh, const MeshDescription& description) {
  std::FILE* file = std::tmpfile();
  EXPECT_EQ(write(mesh, description, file), "");
  // The length is the file position the writer leaves behind, so it has to be taken before the
  // rewind.
  std::string bytes(std::size_t(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  return bytes;
}

std::string Written(MeshWriter write) { return WrittenOf(write, Mesh(), kDescription); }

std::size_t TrianglesOfSign(int sign) {
  std::size_t count = 0;
  for (std::size_t t = 0; t < Mesh().triangles.size(); ++t) count += Mesh().TriangleSign(t) == sign;
  return count;
}

tinygltf::Model ReadGlb(const std::string& bytes) {
  tinygltf::Model model;
  tinygltf::TinyGLTF reader;
  std::string error, warning;
  EXPECT_TRUE(reader.LoadBinaryFromMemory(&model, &error, &warning,
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size())))
      << error;
  // A warning fails the test as well: the file must parse without complaint, not merely load.
  EXPECT_EQ(warning, "");
  return model;
}

TEST(MeshExport, TheGlbReadsBackWithItsMaterialsNormalsAndUnit) {
  const tinygltf::Model model = ReadGlb(Written(WriteGlb));
  ASSERT_EQ(model.meshes.size(), 1u);
  ASSERT_EQ(model.meshes[0].primitives.size(), 2u);
  ASSERT_EQ(model.materials.size(), 2u);
  std::map<std::string, std::size_t> trianglesByMaterial;
  for (const tinygltf::Primitive& primitive : model.meshes[0].primitives) {
    EXPECT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES);
    ASSERT_TRUE(primitive.attributes.count("NORMAL"));
    EXPECT_FALSE(primitive.attributes.count("COLOR_0"));  // a real state's colour is its material's
    const tinygltf::Accessor& positions = model.accessors[primitive.attributes.at("POSITION")];
    // Each primitive is expected to refer to the full vertex list; only its indices pick out the
    // triangles of one sign.
    EXPECT_EQ(positions.count, Mesh().vertices.size());
    EXPECT_EQ(model.accessors[primitive.attributes.at("NORMAL")].count, Mesh().vertices.size());
    // glTF's y is physics z: the positions' highest y is the mesh's highest z.
    float highestZ = -1e9f;
    for (const SurfaceVertex& v : Mesh().vertices) highestZ = std::max(highestZ, v.position[2]);
    EXPECT_FLOAT_EQ(float(positions.maxValues[1]), highestZ);
    // Three indices make a triangle. If both primitives used one material, the second count would
    // replace the first and the other name would read as 0 below.
    trianglesByMaterial[model.materials[primitive.material].name] = model.accessors[primitive.indices].count / 3;
  }
  EXPECT_EQ(trianglesByMaterial["positive"], TrianglesOfSign(1));
  EXPECT_EQ(trianglesByMaterial["negative"], TrianglesOfSign(-1));
  const auto& colour = model.materials[0].pbrMetallicRoughness.baseColorFactor;
  EXPECT_GT(colour[0], 0.5);  // the first is positive: purple
  EXPECT_EQ(colour[1], 0.0);
  EXPECT_EQ(model.asset.extras.Get("unit").Get<std::string>(), "Bohr radius");
  EXPECT_NEAR(model.asset.extras.Get("metresPerUnit").GetNumberAsDouble(), 5.29177e-11, 1e-15);
}

float FloatAt(const std::string& bytes, std::size_t at) {
  std::uint32_t word = 0;
  // Assembles a little-endian word from its highest byte down, whatever the host's byte order: 00
  // 00 80 3F becomes 0x3F800000, which is 1.0. The cast to unsigned char keeps bytes from 0x80 up
  // from being sign-extended into the word.
  for (int k = 3; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(bytes[at + k]);
  return std::bit_cast<float>(word);
}

// Corners are welded by their exact coordinates: every edge must then be met once in each
// direction.
TEST(MeshExport, TheStlIsClosedWithItsFacetsTurnedOutward) {
  const std::string bytes = Written(WriteStl);
  ASSERT_GE(bytes.size(), 84u);
  EXPECT_NE(bytes.compare(0, 5, "solid"), 0) << "a binary STL must not look like a text one";
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, 4);
  ASSERT_EQ(count, Mesh().triangles.size());
  // An 80-byte header and a 4-byte count come first, then 50 bytes per facet: twelve floats and
  // two further bytes.
  ASSERT_EQ(bytes.size(), 84u + 50u * count);
  using Corner = std::array<float, 3>;
  std::map<std::pair<Corner, Corner>, int> edges;
  double volume = 0;
  for (std::uint32_t t = 0; t < count; ++t) {
    // The normal sits at the start of the record and corner v at 12 + 12v, so corner 1 of facet 2
    // begins at 184 + 24 = 208.
    const std::size_t at = 84 + 50 * std::size_t(t);
    Corner normal, c[3];
    for (int k = 0; k < 3; ++k) normal[k] = FloatAt(bytes, at + 4 * k);
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k) c[v][k] = FloatAt(bytes, at + 12 + 12 * v + 4 * k);
    for (int e = 0; e < 3; ++e) ++edges[{c[e], c[(e + 1) % 3]}];
    const double u[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
    const double w[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    // Adds the signed volume of the tetrahedron from the origin to this facet. Corners (1,0,0),
    // (0,1,0), (0,0,1) give n = (1,1,1) and 1/6. Over a closed mesh the sum is the enclosed
    // volume, positive when the corners run counterclockwise seen from outside.
    volume += (c[0][0] * n[0] + c[0][1] * n[1] + c[0][2] * n[2]) / 6;
    // The stored normal must agree with the winding; equality admits a facet whose cross product
    // is zero.
    ASSERT_GE(normal[0] * n[0] + normal[1] * n[1] + normal[2] * n[2], 0) << "facet " << t;
  }
  // Neighbours wound alike cross their shared edge in opposite directions. A second use of one
  // direction means a flipped or doubled facet, and a missing reverse means a hole.
  for (const auto& [edge, uses] : edges) {
    ASSERT_EQ(uses, 1);
    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u);
  }
  EXPECT_GT(volume, 0);
}

TEST(MeshExport, TheObjHoldsTheVerticesNormalsAndBothSignsFaces) {
  std::istringstream text(Written(WriteObj));
  std::size_t vertices = 0, normals = 0, faces = 0;
  std::map<std::string, std::size_t> facesOf;
  std::string object, line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "v") {
      double values[6];
      for (double& value : values) ASSERT_TRUE(fields >> value) << line;
      ++vertices;
    } else if (tag == "vn") {
      ++normals;
    } else if (tag == "o") {
      // Faces that follow are counted under this name until the next object line.
      fields >> object;
    } else if (tag == "f") {
      std::string corner;
      int corners = 0;
      while (fields >> corner) {
        // Conversion stops at the first character that is not a digit, so 12//12 yields 12. OBJ
        // indices start at 1, hence the inclusive upper bound.
        const std::size_t index = std::stoul(corner);
        ASSERT_TRUE(index >= 1 && index <= Mesh().vertices.size()) << line;
        ++corners;
      }
      ASSERT_EQ(corners, 3) << line;
      ++faces;
      ++facesOf[object];
    }
  }
  EXPECT_EQ(vertices, Mesh().vertices.size());
  EXPECT_EQ(normals, Mesh().vertices.size());
  EXPECT_EQ(faces, Mesh().triangles.size());
  EXPECT_EQ(facesOf["positive"], TrianglesOfSign(1));
  EXPECT_EQ(facesOf["negative"], TrianglesOfSign(-1));
}

// A complex state's one surface: one primitive whose material is white and whose COLOR_0
// holds each vertex's sign colour, linear, as the mesh has it.
TEST(MeshExport, TheComplexGlbColoursEachVertexByItsSign) {
  const SurfaceMesh& mesh = SurfaceOf("[2,1,1]", 32).mesh;
  const tinygltf::Model model = ReadGlb(WrittenOf(WriteGlb, mesh, {"[2,1,1]", 0.9, true}));
  ASSERT_EQ(model.meshes.size(), 1u);
  ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
  const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
  EXPECT_EQ(model.accessors[primitive.indices].count, 3 * mesh.triangles.size());
  // glTF multiplies the vertex colour by the material's base colour, so anything but white would
  // tint both signs.
  EXPECT_EQ(model.materials[primitive.material].pbrMetallicRoughness.baseColorFactor,
            (std::vector<double>{1, 1, 1, 1}));
  ASSERT_TRUE(primitive.attributes.count("COLOR_0"));
  const tinygltf::Accessor& colours = model.accessors[primitive.attributes.at("COLOR_0")];
  ASSERT_EQ(colours.count, mesh.vertices.size());
  ASSERT_EQ(colours.type, TINYGLTF_TYPE_VEC3);
  const tinygltf::BufferView& view = model.bufferViews[colours.bufferView];
  // Reads the colours as tightly packed floats starting where the buffer view does; a different
  // layout in the writer would need a matching change here.
  const auto* rgb = reinterpret_cast<const float*>(model.buffers[view.buffer].data.data() + view.byteOffset);
  int signs[2] = {0, 0};
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    // Purple has no green, cyan no red; 0.8 in sRGB is 0.604 linear.
    const int sign = mesh.vertices[v].sign;
    // For a positive vertex 2 this expects 0.604 in rgb[6], its red, and exactly 0 in rgb[7], its
    // green; a negative vertex swaps the two.
    ASSERT_NEAR(rgb[3 * v + (sign > 0 ? 0 : 1)], 0.604, 0.001) << "vertex " << v;
    ASSERT_EQ(rgb[3 * v + (sign > 0 ? 1 : 0)], 0.0f) << "vertex " << v;
    ++signs[sign > 0];
  }
  // Without both signs present in number, the loop could pass on a surface of a single colour.
  EXPECT_GT(signs[0], 100);
  EXPECT_GT(signs[1], 100);
}

// The OBJ of a complex state keeps its triangles in one object, its vertices' colours those
// of their signs.
TEST(MeshExport, TheComplexObjIsOneObjectColouredByVertex) {
  const SurfaceMesh& mesh = SurfaceOf("[2,1,1]", 32).mesh;
  std::istringstream text(WrittenOf(WriteObj, mesh, {"[2,1,1]", 0.9, true}));
  std::vector<std::string> objects;
  std::size_t vertex = 0;
  std::string line;
  while (std::getline(text, line)) {
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    if (tag == "o") objects.push_back(line);
    if (tag != "v") continue;
    double values[6];
    for (double& value : values) ASSERT_TRUE(fields >> value) << line;
    // The fourth number is red, high only for positive vertices. Vertex lines are matched to the
    // mesh by position, so the writer must keep the mesh's order.
    ASSERT_EQ(values[3] > 0.5, mesh.vertices[vertex++].sign > 0) << line;
  }
  EXPECT_EQ(vertex, mesh.vertices.size());
  EXPECT_EQ(objects, std::vector<std::string>{"o surface"});
}

}  // namespace
