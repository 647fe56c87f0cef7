// IsValidSpirv through SPIRV-Tools, quietly: a module that fails is simply not used.
#include "fuzz/spirv_validation.h"

#include <spirv-tools/libspirv.hpp>

namespace fx {

bool IsValidSpirv(const std::vector<std::uint32_t>& spirv) {
  spvtools::SpirvTools tools(SPV_ENV_OPENGL_4_5);
  tools.SetMessageConsumer([](spv_message_level_t, const char*, const spv_position_t&,
                              const char*) {});
  spvtools::ValidatorOptions options;
  options.SetSkipBlockLayout(true);
  return tools.Validate(spirv.data(), spirv.size(), options);
}

}  // namespace fx
