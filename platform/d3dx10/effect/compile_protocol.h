// What the compiler process and its client send each other over a stream socket: a request
// one way, the compiled shader back, each message framed by its length.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// Each reader takes exactly the bytes its writer makes, and nothing else: what it reads
// writes back to the very same bytes.
std::string RequestBytes(const ShaderCompileRequest& request);
// The request's texts are views into bytes, valid while they are.
bool ReadRequest(std::string_view bytes, ShaderCompileRequest& request);

std::string ResultBytes(const CompiledShader& compiled);
bool ReadResult(std::string_view bytes, CompiledShader& compiled);

// One whole message; false when the other end has gone (never a SIGPIPE).
bool SendMessage(int socket, std::string_view bytes);
// Nothing when the other end has gone before a whole message came.
std::optional<std::string> ReceiveMessage(int socket);

}  // namespace fx
