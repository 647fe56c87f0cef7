// What the compiler and its client send each other: a request one way, the compiled shader
// back (GLSL and reflection from the compiler process; SPIR-V from the browser's compiler
// module), each message framed by its length over a stream socket.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/glslang_compiler.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// The compiler process's descriptor of its socket to the client, which starts it so.
inline constexpr int kRequestSocket = 3;

// Each reader takes exactly the bytes its writer makes, and nothing else: what it reads
// writes back to the very same bytes. Readers check the form (lengths, counts, flags and
// kinds in range), not the sense: CompiledShaderProblem does that.
std::string RequestBytes(const ShaderCompileRequest& request);
// The request's texts are views into bytes, valid while they are.
bool ReadRequest(std::string_view bytes, ShaderCompileRequest& request);

std::string ResultBytes(const CompiledShader& compiled);
bool ReadResult(std::string_view bytes, CompiledShader& compiled);

std::string SpirvResultBytes(const SpirvShader& compiled);
bool ReadSpirvResult(std::string_view bytes, SpirvShader& compiled);

// The bytes as one message: their length, then them.
std::string FramedMessage(std::string_view bytes);
// One whole message; false when the other end has gone (never a SIGPIPE).
bool SendMessage(int socket, std::string_view bytes);
// Nothing when the other end has gone before a whole message came, or announced one of
// more than largest bytes.
std::optional<std::string> ReceiveMessage(int socket, std::size_t largest);

}  // namespace fx
