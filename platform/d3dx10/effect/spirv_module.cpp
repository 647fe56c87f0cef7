// Opening SPIR-V with SPIRV-Cross, and the HLSL semantics glslang leaves on it.
#include "platform/d3dx10/effect/spirv_module.h"

#include <cctype>

namespace fx {

// The context owns everything created through it, so this also frees the compiler and the resource
// list.
SpirvModule::~SpirvModule() {
  if (context_ != nullptr) spvc_context_destroy(context_);
}

// Call it once per object, before the other members that use the compiler or resources.
bool SpirvModule::Open(const std::vector<std::uint32_t>& spirv, std::string& error) {
  if (spvc_context_create(&context_) != SPVC_SUCCESS) {
    // Leaves nothing for the destructor to free.
    context_ = nullptr;
    error = "SPIRV-Cross could not create a context";
    return false;
  }
  spvc_parsed_ir ir = nullptr;
  // Each call needs the result of the one before it. The compiler takes the parsed module over, so
  // ir needs no release.
  if (spvc_context_parse_spirv(context_, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS ||
      spvc_context_create_compiler(context_, SPVC_BACKEND_GLSL, ir,
                                   SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler_) != SPVC_SUCCESS ||
      spvc_compiler_create_shader_resources(compiler_, &resources_) != SPVC_SUCCESS) {
    error = LastError();
    return false;
  }
  return true;
}

// Works without a context too, and gives a fixed text when SPIRV-Cross has none.
std::string SpirvModule::LastError() const {
  const char* text = context_ != nullptr ? spvc_context_get_last_error_string(context_) : nullptr;
  return text != nullptr && *text != '\0' ? text : "SPIRV-Cross failed";
}

// The span points into the context's memory and is valid only while this module lives. A failed
// query looks the same as an empty list.
std::span<const spvc_reflected_resource> SpirvModule::Resources(spvc_resource_type type) const {
  const spvc_reflected_resource* list = nullptr;
  std::size_t count = 0;
  if (spvc_resources_get_resource_list_for_type(resources_, type, &list, &count) != SPVC_SUCCESS) {
    return {};
  }
  return {list, count};
}

std::string SpirvModule::Semantic(spvc_variable_id id) const {
  if (!spvc_compiler_has_decoration(compiler_, id, SpvDecorationHlslSemanticGOOGLE)) return {};
  const char* semantic =
      spvc_compiler_get_decoration_string(compiler_, id, SpvDecorationHlslSemanticGOOGLE);
  return semantic != nullptr ? semantic : "";
}

SemanticParts SplitSemantic(const std::string& semantic) {
  std::size_t digits = semantic.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(semantic[digits - 1]))) --digits;
  // For "texcoord12" digits stops at 8, giving the name TEXCOORD and the index 12; no trailing
  // digits leave the index 0.
  SemanticParts parts{semantic.substr(0, digits), 0};
  // No more digits are taken once the index reaches 100000, so it stays at or below 999999 and
  // cannot overflow.
  for (std::size_t i = digits; i < semantic.size() && parts.index < 100000; ++i) {
    parts.index = parts.index * 10 + static_cast<std::uint32_t>(semantic[i] - '0');
  }
  for (char& c : parts.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return parts;
}

}  // namespace fx
