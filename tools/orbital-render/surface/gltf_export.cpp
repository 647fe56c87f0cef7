// The glTF document is built as tinygltf's model and serialised by it; the container's
// chunks, alignment and JSON are its work, not ours.
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "tools/orbital-render/surface/mesh_export.h"
#include "tools/orbital-render/surface/mesh_frames.h"

namespace {

// Goes only into the asset's extras as a conversion factor; the positions themselves stay in Bohr
// radii.
constexpr double kMetresPerBohrRadius = 5.29177210903e-11;

// glTF's colour factors are linear, the cloud's colours sRGB.
double Linear(float srgb) {
  // The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214,
  // while 0 and 1 stay as they are.
  return srgb <= 0.04045f ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

// Appends bytes to the buffer as a view of their own; returns the view's index.
int AddView(tinygltf::Model& model, const void* bytes, std::size_t size, int target) {
  // Buffer 0 must already exist. The padding keeps each view on a four-byte boundary, as glTF
  // demands for float and 32-bit index data: after 10 bytes two zeros are added and the view
  // starts at 12. The padding belongs to no view.
  std::vector<unsigned char>& data = model.buffers[0].data;
  while (data.size() % 4 != 0) data.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  // Read after the padding and before the insertion, so it is exactly where the new bytes begin.
  view.byteOffset = data.size();
  view.byteLength = size;
  view.target = target;
  const auto* first = static_cast<const unsigned char*>(bytes);
  // The bytes are copied, so callers may pass the data of a local vector.
  data.insert(data.end(), first, first + size);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// The count is in elements, not bytes: vertices for a VEC3, single indices for a SCALAR. The
// accessor's own offset stays 0, so it reads from the start of its view.
int AddAccessor(tinygltf::Model& model, int view, std::size_t count, int componentType, int type) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.count = count;
  accessor.componentType = componentType;
  accessor.type = type;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

// POSITION must say its bounds.
int AddPositions(tinygltf::Model& model, const SurfaceMesh& mesh) {
  std::vector<std::array<float, 3>> positions;
  // Starting from the opposite extremes lets the first vertex set both bounds.
  std::vector<double> low(3, std::numeric_limits<double>::max()), high(3, std::numeric_limits<double>::lowest());
  for (const SurfaceVertex& vertex : mesh.vertices) {
    // The bounds are taken from the turned position, not the mesh's own, because they must match
    // the values stored in the buffer.
    positions.push_back(YUp(vertex.position));
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], double(positions.back()[axis]));
      high[axis] = std::max(high[axis], double(positions.back()[axis]));
    }
  }
  const int view = AddView(model, positions.data(), positions.size() * sizeof positions[0], TINYGLTF_TARGET_ARRAY_BUFFER);
  const int accessor = AddAccessor(model, view, positions.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  model.accessors[accessor].minValues = low;
  model.accessors[accessor].maxValues = high;
  return accessor;
}

// Keeps the mesh's vertex order, as AddPositions does, because one index picks both the position
// and the normal. Normals take the same turn as the positions, or the lighting would not fit the
// shape.
int AddNormals(tinygltf::Model& model, const SurfaceMesh& mesh) {
  std::vector<std::array<float, 3>> normals;
  for (const SurfaceVertex& vertex : mesh.vertices) normals.push_back(YUp(vertex.normal));
  const int view = AddView(model, normals.data(), normals.size() * sizeof normals[0], TINYGLTF_TARGET_ARRAY_BUFFER);
  return AddAccessor(model, view, normals.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
}

// COLOR_0 is linear, as the colour factors are.
int AddColours(tinygltf::Model& model, const SurfaceMesh& mesh) {
  // One colour per vertex in the mesh's order, so the indices that pick positions pick colours
  // too.
  std::vector<std::array<float, 3>> colours;
  for (const SurfaceVertex& vertex : mesh.vertices) {
    const std::array<float, 3> colour = SignColour(vertex.sign);
    colours.push_back({float(Linear(colour[0])), float(Linear(colour[1])), float(Linear(colour[2]))});
  }
  const int view = AddView(model, colours.data(), colours.size() * sizeof colours[0], TINYGLTF_TARGET_ARRAY_BUFFER);
  return AddAccessor(model, view, colours.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
}

// Sign 0: white, for COLOR_0 to colour.
int AddMaterial(tinygltf::Model& model, int sign) {
  tinygltf::Material material;
  material.name = sign > 0 ? "positive" : sign < 0 ? "negative" : "sign of Re psi";
  // The base colour multiplies COLOR_0, so white leaves the vertex colours unchanged.
  const std::array<float, 3> colour = sign == 0 ? std::array<float, 3>{1, 1, 1} : SignColour(sign);
  material.pbrMetallicRoughness.baseColorFactor = {Linear(colour[0]), Linear(colour[1]), Linear(colour[2]), 1.0};
  // Set explicitly because glTF's default is 1, which would show the surface as metal.
  material.pbrMetallicRoughness.metallicFactor = 0.0;
  material.pbrMetallicRoughness.roughnessFactor = 0.5;
  model.materials.push_back(material);
  return static_cast<int>(model.materials.size() - 1);
}

// The triangles of one sign, or with sign 0 all of them, coloured by vertex.
void AddPrimitive(tinygltf::Model& model, const SurfaceMesh& mesh, int sign, int positions, int normals) {
  // The indices are used with the accessors of the whole mesh, so the triangles of one sign must
  // still count vertices from the mesh's start.
  const std::vector<std::array<std::uint32_t, 3>> triangles = sign == 0 ? mesh.triangles : TrianglesOfSign(mesh, sign);
  // A state without one of the signs gets no primitive for it, nor an unused view or material.
  if (triangles.empty()) return;
  const int view = AddView(model, triangles.data(), triangles.size() * sizeof triangles[0],
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  tinygltf::Primitive primitive;
  primitive.attributes["POSITION"] = positions;
  primitive.attributes["NORMAL"] = normals;
  // Adds a further view and accessor in between; this is harmless because views and accessors are
  // referred to by index, not by pointer, while the vectors grow.
  if (sign == 0) primitive.attributes["COLOR_0"] = AddColours(model, mesh);
  // Three indices a triangle: 100 triangles give a count of 300.
  primitive.indices = AddAccessor(model, view, 3 * triangles.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                  TINYGLTF_TYPE_SCALAR);
  primitive.material = AddMaterial(model, sign);
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  model.meshes[0].primitives.push_back(primitive);
}

// Extras are glTF's place for an application's own data; viewers may ignore them, so nothing about
// the shape depends on them.
tinygltf::Value AssetExtras(const MeshDescription& description) {
  tinygltf::Value::Object extras;
  extras["unit"] = tinygltf::Value(std::string("Bohr radius"));
  extras["metresPerUnit"] = tinygltf::Value(kMetresPerBohrRadius);
  extras["state"] = tinygltf::Value(description.state);
  extras["enclosedProbability"] = tinygltf::Value(description.enclosedProbability);
  return tinygltf::Value(extras);
}

tinygltf::Model ModelOf(const SurfaceMesh& mesh, const MeshDescription& description) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "orbital-render";
  model.asset.extras = AssetExtras(description);
  // The buffer and the mesh must exist before the calls below, since AddView writes to buffer 0
  // and AddPrimitive to mesh 0.
  model.buffers.resize(1);
  model.meshes.resize(1);
  model.meshes[0].name = "boundary surface of " + description.state;
  // Added once and shared by both signs' primitives, so the vertices are not stored twice.
  const int positions = AddPositions(model, mesh);
  const int normals = AddNormals(model, mesh);
  // Either one primitive with colours by vertex, or up to two with a material for each sign.
  if (description.colouredByVertex) {
    AddPrimitive(model, mesh, 0, positions, normals);
  } else {
    AddPrimitive(model, mesh, 1, positions, normals);
    AddPrimitive(model, mesh, -1, positions, normals);
  }
  tinygltf::Node node;
  node.mesh = 0;
  node.name = model.meshes[0].name;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  // The scene names node 0 and the node names mesh 0; without this chain a viewer would find
  // nothing to show.
  scene.nodes.push_back(0);
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  return model;
}

}  // namespace

// Returns an empty string on success and a message otherwise. The stream stays open for the caller
// to close.
std::string WriteGlb(const SurfaceMesh& mesh, const MeshDescription& description, std::FILE* stream) {
  const tinygltf::Model model = ModelOf(mesh, description);
  std::ostringstream bytes;
  tinygltf::TinyGLTF writer;
  // The last two arguments turn pretty printing off and the binary container on. It is written to
  // memory first because tinygltf writes to a C++ stream and the caller gives a C one.
  if (!writer.WriteGltfSceneToStream(&model, bytes, false, true)) return "tinygltf could not write the glTF";
  const std::string written = bytes.str();
  // A short count means the write failed part way, so the stream may already hold some of the
  // document.
  if (std::fwrite(written.data(), 1, written.size(), stream) != written.size())
    return std::string("the glTF could not be written: ") + std::strerror(errno);
  return {};
}
