// SPIR-V's own validator, for the translation's fuzz target: SPIRV-Cross trusts the module
// it is given, and the target looks for its faults on modules that pass the validator.
#pragma once

#include <cstdint>
#include <vector>

namespace fx {

// Whether spirv is a valid module for OpenGL 4.5 (the compiler's target), its blocks laid
// out at Direct3D's offsets, which GL's layout rules do not cover.
bool IsValidSpirv(const std::vector<std::uint32_t>& spirv);

}  // namespace fx
