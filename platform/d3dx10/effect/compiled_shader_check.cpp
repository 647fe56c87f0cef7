// CompiledShaderProblem. The bounds are far above what any effect declares and below what
// could hurt: Direct3D 10's 4096 registers to a constant buffer, a few hundred of every list.
#include "platform/d3dx10/effect/compiled_shader_check.h"

#include <cstdint>
#include <vector>

namespace fx {
namespace {

// Decides whether a compiled shader may be used, and answers with the first problem found as text,
// or with an empty string when there is none. CompiledShaderProblem looks at the result as a
// whole, then passes the GLSL with its name lists to TranslationProblem and the buffers, inputs
// and resource names to ReflectionProblem. Those walk their lists with the small name and count
// tests above them. Sizes are tested before contents, so an oversized text or list is refused
// without being walked. No state is kept between calls.
constexpr std::uint32_t kLargestConstantBuffer = 4096 * 16;
constexpr std::size_t kMostItems = 256;
// One variable for each four bytes of the largest buffer, 65536 / 4 = 16384, which is why members
// have a bound of their own instead of kMostItems.
constexpr std::size_t kMostMembers = kLargestConstantBuffer / 4;
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kLongestGlsl = 4 << 20;
constexpr std::uint32_t kMostVertexInputLocations = 32;

bool IsIdentifier(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit is allowed after the first character only: "a0" passes, "0a" does not. The ranges
    // are spelled out so that the locale has no say in what a letter is.
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// HLSL names the global constant buffer $Global.
bool IsBlockName(std::string_view name) { return name == "$Global" || IsIdentifier(name); }

// The characters of GLSL source: printable ASCII and white space.
bool IsGlslText(std::string_view text) {
  for (const char c : text) {
    const bool space = c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
    // Bytes from 0x80 up are refused whether char is signed or not: as negative values they lie
    // below the space, as positive ones above '~'. A zero byte is refused too.
    if (!space && (c < ' ' || c > '~')) return false;
  }
  return true;
}

// Exactly 256 items pass; 257 give a problem such as "257 textures".
std::string ListProblem(std::size_t count, std::string_view what) {
  return count > kMostItems ? std::to_string(count) + " " + std::string(what) : std::string();
}

std::string NamesProblem(const std::vector<std::string>& names, std::string_view what) {
  if (std::string problem = ListProblem(names.size(), what); !problem.empty()) return problem;
  for (const std::string& name : names) {
    if (!IsIdentifier(name)) return std::string(what) + " named '" + name + "'";
  }
  return {};
}

std::string MemberProblem(const ConstantBufferLayout& buffer, const ConstantMember& member) {
  const std::string where = "variable '" + member.name + "' of constant buffer " + buffer.name;
  if (!IsIdentifier(member.name)) return "a " + where;
  // The sum is made in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 with size 0x20 would
  // come out as 0x10 and seem to fit. A variable that ends exactly at the buffer's end passes,
  // such as offset 48 and size 16 in 64 bytes.
  if (std::uint64_t{member.offset} + member.size > buffer.size) return where + " lies outside it";
  // A count of zero has to be sorted out first, as elementCount - 1 would wrap to the largest
  // 32-bit number. The product is made in 64 bits for the same reason as the sum above.
  if (member.elementCount > 0 &&
      std::uint64_t{member.elementCount - 1} * member.elementStride >= buffer.size)
    return where + " has elements outside it";
  // Only numeric variables need a shape from 1x1 to 4x4; for ValueClass::Other the rows and
  // columns are not looked at.
  const bool numeric = member.valueClass != ValueClass::Other;
  if (numeric && (member.rows < 1 || member.rows > 4 || member.columns < 1 || member.columns > 4))
    return where + " is " + std::to_string(member.rows) + "x" + std::to_string(member.columns);
  return {};
}

std::string ReflectionProblem(const ShaderReflection& reflection) {
  if (std::string problem = ListProblem(reflection.constantBuffers.size(), "constant buffers");
      !problem.empty())
    return problem;
  for (const ConstantBufferLayout& buffer : reflection.constantBuffers) {
    if (!IsBlockName(buffer.name)) return "a constant buffer named '" + buffer.name + "'";
    if (buffer.size > kLargestConstantBuffer) {
      return "constant buffer " + buffer.name + " is " + std::to_string(buffer.size) +
             " bytes, more than the " + std::to_string(kLargestConstantBuffer) +
             " of Direct3D 10";
    }
    if (buffer.members.size() > kMostMembers)
      return "constant buffer " + buffer.name + " has " + std::to_string(buffer.members.size()) +
             " variables";
    for (const ConstantMember& member : buffer.members) {
      // The buffer's own size has been bounded by now, so a member found to lie inside it is
      // bounded as well.
      if (std::string problem = MemberProblem(buffer, member); !problem.empty()) return problem;
    }
  }
  if (std::string problem = ListProblem(reflection.vertexInputs.size(), "vertex inputs");
      !problem.empty())
    return problem;
  for (const VertexInput& input : reflection.vertexInputs) {
    // Locations run from 0 to 31, and an input has one to four components, as a GLSL vector does.
    if (!IsIdentifier(input.semanticName) || input.location >= kMostVertexInputLocations ||
        input.componentCount < 1 || input.componentCount > 4)
      return "vertex input " + input.semanticName + " at location " +
             std::to_string(input.location) + " of " + std::to_string(input.componentCount) +
             " components";
  }
  if (std::string problem = NamesProblem(reflection.textures, "textures"); !problem.empty())
    return problem;
  return NamesProblem(reflection.samplers, "samplers");
}

std::string TranslationProblem(const TranslatedShader& translated) {
  if (translated.glsl.size() > kLongestGlsl)
    return "GLSL of " + std::to_string(translated.glsl.size()) + " bytes";
  if (!IsGlslText(translated.glsl)) return "GLSL that holds other bytes than text";
  if (std::string problem = ListProblem(translated.uniformArrays.size(), "uniform arrays");
      !problem.empty())
    return problem;
  for (const UniformArray& array : translated.uniformArrays) {
    // The count is in vec4 of 16 bytes, so the largest buffer allows 65536 / 16 = 4096 of them.
    if (!IsBlockName(array.blockName) || !IsIdentifier(array.glslName) ||
        array.vec4Count > kLargestConstantBuffer / 16)
      return "uniform array " + array.glslName + "[" + std::to_string(array.vec4Count) +
             "] for constant buffer " + array.blockName;
  }
  if (std::string problem = ListProblem(translated.samplers.size(), "samplers"); !problem.empty())
    return problem;
  for (const CombinedSampler& sampler : translated.samplers) {
    // The sampler's name may be empty, while the GLSL name and the texture's name may not.
    if (!IsIdentifier(sampler.glslName) || !IsIdentifier(sampler.textureName) ||
        (!sampler.samplerName.empty() && !IsIdentifier(sampler.samplerName)))
      return "sampler " + sampler.glslName + " of texture " + sampler.textureName;
  }
  if (std::string problem = NamesProblem(translated.inputVaryings, "input varyings");
      !problem.empty())
    return problem;
  return NamesProblem(translated.outputVaryings, "output varyings");
}

}  // namespace

// Failed compiles go through the same checks as successful ones, since their lists and names come
// from the same source.
std::string CompiledShaderProblem(const CompiledShader& compiled, std::string_view entryPoint) {
  if (!compiled.unusable.semantic.empty() && !IsIdentifier(compiled.unusable.semantic))
    return "an unusable system value named '" + compiled.unusable.semantic + "'";
  // Missing GLSL is a problem only when the compile claims success and an entry point was asked
  // for. A failed compile, or a request without an entry point, may come with none.
  if (compiled.succeeded && !entryPoint.empty() && compiled.translated.glsl.empty())
    return "no GLSL for " + std::string(entryPoint);
  if (std::string problem = TranslationProblem(compiled.translated); !problem.empty())
    return problem;
  return ReflectionProblem(compiled.reflection);
}

}  // namespace fx
