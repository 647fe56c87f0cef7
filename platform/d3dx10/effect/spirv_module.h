// A SPIR-V module opened with SPIRV-Cross's C interface, for the translate and reflect
// stages; SPIRV-Cross reports its failures as results here, never as exceptions.
#pragma once

#include <spirv_cross/spirv_cross_c.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fx {

class SpirvModule {
 public:
  SpirvModule() = default;
  SpirvModule(const SpirvModule&) = delete;
  SpirvModule& operator=(const SpirvModule&) = delete;
  ~SpirvModule();

  // Parses the words for the GLSL back end; on failure returns false and sets error.
  bool Open(const std::vector<std::uint32_t>& spirv, std::string& error);

  spvc_compiler Compiler() const { return compiler_; }
  // The last failure of a SPIRV-Cross call, as SPIRV-Cross words it.
  std::string LastError() const;

  // The module's resources of one kind (all of them, used or not).
  std::span<const spvc_reflected_resource> Resources(spvc_resource_type type) const;

  // The HLSL semantic of a stage input or output ("" when it has none).
  std::string Semantic(spvc_variable_id id) const;

 private:
  spvc_context context_ = nullptr;
  spvc_compiler compiler_ = nullptr;
  spvc_resources resources_ = nullptr;
};

// An HLSL semantic split into its name and index: "COLOR" is (COLOR, 0), "TEXCOORD1"
// is (TEXCOORD, 1).
struct SemanticParts {
  std::string name;
  std::uint32_t index;
};
SemanticParts SplitSemantic(const std::string& semantic);

}  // namespace fx
