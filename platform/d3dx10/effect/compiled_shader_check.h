// The check of a compiled shader that comes from outside this process (the compiler
// process's answer, a compile-cache entry) before effect creation uses it: the GLSL is text
// GLSL can hold, names are identifiers, counts and sizes are bounded, and every constant lies
// inside its buffer. What passes can be used without reading out of bounds; what it means
// is the compiler's.
#pragma once

#include <string>
#include <string_view>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// Why compiled cannot be used for a request of entryPoint; "" when it can.
std::string CompiledShaderProblem(const CompiledShader& compiled, std::string_view entryPoint);

}  // namespace fx
