// Reflection of a SPIR-V module from glslang's HLSL front end, through SPIRV-Cross.
#include "platform/d3dx10/effect/shader_reflection.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

#include "platform/d3dx10/effect/spirv_module.h"

namespace fx {
namespace {

// Opens a SPIR-V module and copies what it declares into plain structs: constant-buffer layouts,
// stage inputs, texture and sampler names, and a geometry shader's input primitive. ReflectShader
// runs the steps in turn on one module; after the opening, only the constant buffers can make it
// fail. Each member is measured on its own and then checked against the buffer that holds it, with
// sums in 64 bits until they are known to fit in 32. DescribeReflection prints the finished
// structs and needs no module.
ScalarType ScalarTypeOf(spvc_basetype base) {
  switch (base) {
    case SPVC_BASETYPE_INT32:
      return ScalarType::Int;
    case SPVC_BASETYPE_UINT32:
      return ScalarType::UInt;
    case SPVC_BASETYPE_BOOLEAN:
      return ScalarType::Bool;
    default:
      return ScalarType::Float;
  }
}

// Any other type, such as a struct, becomes ValueClass::Other. ScalarTypeOf still answers Float
// for it, so scalarType carries no meaning there.
bool IsNumeric(spvc_basetype base) {
  return base == SPVC_BASETYPE_FP32 || base == SPVC_BASETYPE_INT32 ||
         base == SPVC_BASETYPE_UINT32 || base == SPVC_BASETYPE_BOOLEAN;
}

constexpr std::uint64_t kLargest32Bit = 0xFFFFFFFFu;

// glslang turns an HLSL floatRxC into a SPIR-V matrix of R vectors of C components, and
// HLSL's column-major packing into SPIR-V's RowMajor decoration. Direct3D's offsets and
// sizes are 32-bit: a member that ends beyond them is refused, never cut to 32 bits.
bool DescribeMember(spvc_compiler compiler, spvc_type_id blockTypeId, unsigned index,
                    ConstantMember& member, std::string& error) {
  spvc_type block = spvc_compiler_get_type_handle(compiler, blockTypeId);
  spvc_type type = spvc_compiler_get_type_handle(compiler, spvc_type_get_member_type(block, index));
  // The reset leaves zeros in the fields that some paths below never set: rows and columns of a
  // non-numeric member, elementCount and elementStride of a non-array.
  member = {};
  const char* name = spvc_compiler_get_member_name(compiler, blockTypeId, index);
  member.name = name != nullptr ? name : "";
  unsigned offset = 0;
  std::size_t size = 0;
  spvc_compiler_type_struct_member_offset(compiler, block, index, &offset);
  spvc_compiler_get_declared_struct_member_size(compiler, block, index, &size);
  // SPIRV-Cross multiplies an array's stride and length in 32 bits.
  const unsigned dimensions = spvc_type_get_num_array_dimensions(type);
  unsigned stride = 0;
  // SPIRV-Cross lists the outermost dimension last, and the stride is that of the outermost array,
  // so the product covers the whole member. In 32 bits a stride of 65536 with 65536 elements would
  // wrap to 0 and pass the check below.
  if (dimensions > 0 &&
      spvc_compiler_type_struct_member_array_stride(compiler, block, index, &stride) == SPVC_SUCCESS &&
      spvc_type_array_dimension_is_literal(type, dimensions - 1))
    size = std::uint64_t{stride} * spvc_type_get_array_dimension(type, dimensions - 1);
  // The sum is taken in 64 bits: offset 4294967280 with size 16 ends at 4294967296, one past the
  // limit, where a 32-bit sum would give 0.
  if (std::uint64_t{offset} + size > kLargest32Bit) {
    error = "variable '" + member.name + "' reaches " + std::to_string(std::uint64_t{offset} + size) +
            " bytes into its constant buffer, beyond the 32-bit offsets of Direct3D 10";
    return false;
  }
  // The check above bounds offset plus size, so the narrowing of size loses nothing.
  member.offset = offset;
  member.size = static_cast<std::uint32_t>(size);

  const spvc_basetype base = spvc_type_get_basetype(type);
  const unsigned vectorSize = spvc_type_get_vector_size(type);
  const unsigned columns = spvc_type_get_columns(type);
  member.scalarType = ScalarTypeOf(base);
  if (!IsNumeric(base)) {
    member.valueClass = ValueClass::Other;
  } else if (columns > 1) {
    member.valueClass = ValueClass::Matrix;
    // SPIRV-Cross's columns are the vectors, which are HLSL's rows: a float4x3 arrives with
    // columns 4 and vectorSize 3, and is stored as rows 4, columns 3.
    member.rows = columns;
    member.columns = vectorSize;
    // The same swap turns the packing around, so RowMajor in SPIR-V means column-major in HLSL.
    // Reading the decoration at face value would transpose matrices.
    member.columnMajor =
        spvc_compiler_has_member_decoration(compiler, blockTypeId, index, SpvDecorationRowMajor);
  } else {
    member.valueClass = vectorSize > 1 ? ValueClass::Vector : ValueClass::Scalar;
    member.rows = 1;
    member.columns = vectorSize;
  }
  if (dimensions > 0) {
    member.elementStride = stride;
    // When a dimension is not a literal, SPIRV-Cross returns the id of a constant instead of a
    // length. The count then stays 0, which TypeName prints as no array.
    member.elementCount =
        spvc_type_array_dimension_is_literal(type, 0) ? spvc_type_get_array_dimension(type, 0) : 0;
  }
  return true;
}

// A layout joins buffers only once all its members and its size have passed. On failure the
// buffers before it stay in the list, and error names the buffer at fault.
bool ReflectConstantBuffers(const SpirvModule& module, std::vector<ConstantBufferLayout>& buffers,
                            std::string& error) {
  spvc_compiler compiler = module.Compiler();
  for (const spvc_reflected_resource& block : module.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
    // Member names, offsets and decorations belong to the struct type itself, hence base_type_id
    // and not the variable's own type_id.
    spvc_type type = spvc_compiler_get_type_handle(compiler, block.base_type_id);
    std::size_t size = 0;
    spvc_compiler_get_declared_struct_size(compiler, type, &size);
    ConstantBufferLayout layout{block.name, 0, {}};
    for (unsigned i = 0; i < spvc_type_get_num_member_types(type); ++i) {
      ConstantMember& member = layout.members.emplace_back();
      if (!DescribeMember(compiler, block.base_type_id, i, member, error)) {
        error = "constant buffer " + layout.name + ": " + error;
        return false;
      }
      // SPIRV-Cross takes the size from the last member; offsets out of order can leave
      // another member beyond it.
      if (std::uint64_t{member.offset} + member.size > size) {
        // With a first member at offset 64 and a last one at offset 0, both of 16 bytes, the size
        // comes out as 16 while the first member ends at 80: such a buffer is refused.
        error = "constant buffer " + layout.name + ": variable '" + member.name +
                "' lies outside the buffer";
        return false;
      }
    }
    // The member checks bound where each member ends, not size itself, so it needs its own test
    // before it is narrowed.
    if (size > kLargest32Bit) {
      error = "constant buffer " + layout.name + " is " + std::to_string(size) +
              " bytes, beyond the 32-bit sizes of Direct3D 10";
      return false;
    }
    layout.size = static_cast<std::uint32_t>(size);
    buffers.push_back(std::move(layout));
  }
  return true;
}

SignatureComponentType ComponentTypeOf(spvc_basetype base) {
  switch (base) {
    case SPVC_BASETYPE_INT32:
      return SignatureComponentType::Int32;
    case SPVC_BASETYPE_UINT32:
      return SignatureComponentType::UInt32;
    default:
      return SignatureComponentType::Float32;
  }
}

// Runs for every stage, since ReflectShader does not know which one it has; the result is an input
// signature only for a vertex shader.
void ReflectVertexInputs(const SpirvModule& module, std::vector<VertexInput>& inputs) {
  spvc_compiler compiler = module.Compiler();
  for (const spvc_reflected_resource& input : module.Resources(SPVC_RESOURCE_TYPE_STAGE_INPUT)) {
    spvc_type type = spvc_compiler_get_type_handle(compiler, input.type_id);
    SemanticParts semantic = SplitSemantic(module.Semantic(input.id));
    inputs.push_back({std::move(semantic.name), semantic.index,
                      spvc_compiler_get_decoration(compiler, input.id, SpvDecorationLocation),
                      spvc_type_get_vector_size(type),
                      ComponentTypeOf(spvc_type_get_basetype(type))});
  }
  // The module's resource order need not follow the locations, and readers of vertexInputs count
  // on location order.
  std::sort(inputs.begin(), inputs.end(),
            [](const VertexInput& a, const VertexInput& b) { return a.location < b.location; });
}

void ReflectNames(const SpirvModule& module, spvc_resource_type type,
                  std::vector<std::string>& names) {
  // The names are copied into strings because the module is local to ReflectShader and is gone
  // when the caller reads them.
  for (const spvc_reflected_resource& resource : module.Resources(type))
    names.emplace_back(resource.name);
}

// Finds the input primitive among the module's execution modes. Vertex and pixel shaders declare
// none of these modes and so give None, as does a failed query.
GeometryInput ReflectGeometryInput(const SpirvModule& module) {
  const SpvExecutionMode* modes = nullptr;
  std::size_t count = 0;
  if (spvc_compiler_get_execution_modes(module.Compiler(), &modes, &count) != SPVC_SUCCESS)
    return GeometryInput::None;
  for (std::size_t i = 0; i < count; ++i) {
    switch (modes[i]) {
      case SpvExecutionModeInputPoints:
        return GeometryInput::Points;
      case SpvExecutionModeInputLines:
        return GeometryInput::Lines;
      case SpvExecutionModeInputLinesAdjacency:
        return GeometryInput::LinesAdjacency;
      case SpvExecutionModeTriangles:
        return GeometryInput::Triangles;
      case SpvExecutionModeInputTrianglesAdjacency:
        return GeometryInput::TrianglesAdjacency;
      // The list also holds modes that say nothing of the input, such as the output strip type or
      // the vertex limit, so the search goes on past them.
      default:
        break;
    }
  }
  return GeometryInput::None;
}

const char* GeometryInputName(GeometryInput input) {
  switch (input) {
    case GeometryInput::Points:
      return "points";
    case GeometryInput::Lines:
      return "lines";
    case GeometryInput::LinesAdjacency:
      return "lines with adjacency";
    case GeometryInput::Triangles:
      return "triangles";
    case GeometryInput::TrianglesAdjacency:
      return "triangles with adjacency";
    case GeometryInput::None:
      break;
  }
  return "none";
}

const char* ScalarTypeName(ScalarType type) {
  switch (type) {
    case ScalarType::Int:
      return "int";
    case ScalarType::UInt:
      return "uint";
    case ScalarType::Bool:
      return "bool";
    default:
      return "float";
  }
}

const char* ComponentTypeName(SignatureComponentType type) {
  switch (type) {
    case SignatureComponentType::Int32:
      return "int";
    case SignatureComponentType::UInt32:
      return "uint";
    default:
      return "float";
  }
}

// Builds the type text of the dump: an array of two default-packed float4x4 with 64 bytes each
// reads "column_major float4x4[2] stride 64". A struct shows no fields, but still gets its array
// suffix.
std::string TypeName(const ConstantMember& member) {
  std::string name = ScalarTypeName(member.scalarType);
  switch (member.valueClass) {
    case ValueClass::Scalar:
      break;
    case ValueClass::Vector:
      name += std::to_string(member.columns);
      break;
    case ValueClass::Matrix:
      name = std::string(member.columnMajor ? "column_major " : "row_major ") + name +
             std::to_string(member.rows) + 'x' + std::to_string(member.columns);
      break;
    case ValueClass::Other:
      name = "struct";
      break;
  }
  if (member.elementCount > 0) {
    name += '[' + std::to_string(member.elementCount) + "] stride " +
            std::to_string(member.elementStride);
  }
  return name;
}

}  // namespace

// The steps append to the vectors in reflection, so it should come in empty; after a failure it
// may be partly filled.
bool ReflectShader(const std::vector<std::uint32_t>& spirv, ShaderReflection& reflection,
                   std::string& error) {
  SpirvModule module;
  if (!module.Open(spirv, error)) return false;
  if (!ReflectConstantBuffers(module, reflection.constantBuffers, error)) return false;
  ReflectVertexInputs(module, reflection.vertexInputs);
  // HLSL declares textures and samplers as separate objects, so they are listed under the separate
  // kinds, not as combined image samplers.
  ReflectNames(module, SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, reflection.textures);
  ReflectNames(module, SPVC_RESOURCE_TYPE_SEPARATE_SAMPLERS, reflection.samplers);
  reflection.geometryInput = ReflectGeometryInput(module);
  return true;
}

// Golden files hold this text, so a change of wording, spacing or order changes them too. A vertex
// input reads like "input TEXCOORD0 location 2 float2"; a single component is written as "float1".
std::string DescribeReflection(const ShaderReflection& reflection) {
  std::ostringstream out;
  for (const ConstantBufferLayout& buffer : reflection.constantBuffers) {
    out << "cbuffer " << buffer.name << " size " << buffer.size << "\n";
    for (const ConstantMember& member : buffer.members) {
      out << "  " << member.name << " offset " << member.offset << " size " << member.size << " "
          << TypeName(member) << "\n";
    }
  }
  for (const VertexInput& input : reflection.vertexInputs) {
    out << "input " << input.semanticName << input.semanticIndex << " location " << input.location
        << " " << ComponentTypeName(input.componentType) << input.componentCount << "\n";
  }
  for (const std::string& texture : reflection.textures) out << "texture " << texture << "\n";
  for (const std::string& sampler : reflection.samplers) out << "sampler " << sampler << "\n";
  // Other stages get no geometry line at all, so the "none" of GeometryInputName is not printed
  // here.
  if (reflection.geometryInput != GeometryInput::None)
    out << "geometry input " << GeometryInputName(reflection.geometryInput) << "\n";
  return out.str();
}

}  // namespace fx
