// A vertex shader's inputs as the signature bytes of input_signature.h.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d10/input_signature.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/win32/types.h"

namespace fx {

// False, with the reason in error, for a semantic name too long for the format.
bool EncodeInputSignature(const std::vector<VertexInput>& inputs, std::vector<BYTE>& bytes,
                          std::string& error);

}  // namespace fx
