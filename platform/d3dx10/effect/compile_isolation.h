// Runs shader compiles in a child process, so that a compiler crashing on a source fails
// that one compile instead of ending the program: glslang's HLSL front end crashes on some
// malformed effect files (a variable declared again with another type, an entry point's
// parameter without a name, mul of a float1 and a matrix, ...).
//
// The child is made at the first compile as a copy of this process (with whatever the
// compiler has set up by then) and then serves one compile after the other over a socket;
// when one kills it, that compile fails and the next one makes a new child. The child ends
// when this process closes its end of the socket, at exit at the latest.
#pragma once

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

using ShaderCompile = CompiledShader (*)(const ShaderCompileRequest& request);

// The compile's result as the compile gives it; when the child dies on it, a failed result
// whose message says how. When no child can be made, the compile runs in this process (and
// the reason goes to stderr). Always called with the same compile.
CompiledShader CompileInChildProcess(ShaderCompile compile, const ShaderCompileRequest& request);

}  // namespace fx
