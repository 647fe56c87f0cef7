// Reflect stage: what one compiled shader declares, as plain structs of our own:
// constant-buffer members with their Direct3D layout, vertex inputs, textures, samplers,
// and the primitive a geometry shader takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d10/input_signature.h"

namespace fx {

enum class ValueClass { Scalar, Vector, Matrix, Other };
enum class ScalarType { Float, Int, UInt, Bool };

struct ConstantMember {
  std::string name;
  std::uint32_t offset;  // bytes from the start of the buffer
  std::uint32_t size;    // bytes the member covers
  ValueClass valueClass;
  ScalarType scalarType;
  std::uint32_t rows;          // as HLSL counts them: 1 for scalars and vectors
  std::uint32_t columns;       // 1 for scalars, the size for vectors
  bool columnMajor;            // matrices: HLSL's default packing (each column a register)
  std::uint32_t elementCount;  // 0 when not an array
  std::uint32_t elementStride;
};

struct ConstantBufferLayout {
  std::string name;  // "$Global" or the cbuffer's name
  std::uint32_t size;
  std::vector<ConstantMember> members;
};

struct VertexInput {
  std::string semanticName;  // upper case, without the index
  std::uint32_t semanticIndex;
  std::uint32_t location;
  std::uint32_t componentCount;
  SignatureComponentType componentType;
};

// The primitive a geometry shader takes.
enum class GeometryInput { None, Points, Lines, LinesAdjacency, Triangles, TrianglesAdjacency };

struct ShaderReflection {
  std::vector<ConstantBufferLayout> constantBuffers;
  std::vector<VertexInput> vertexInputs;  // stage inputs by location: a vertex shader's signature
  std::vector<std::string> textures;
  std::vector<std::string> samplers;
  GeometryInput geometryInput = GeometryInput::None;  // None for other stages
};

// On failure returns false and says why in error.
bool ReflectShader(const std::vector<std::uint32_t>& spirv, ShaderReflection& reflection,
                   std::string& error);

// A readable dump of the reflection, one item a line (for golden files and debugging).
std::string DescribeReflection(const ShaderReflection& reflection);

}  // namespace fx
