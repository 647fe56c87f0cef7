// Fuzz target of the messages between the HLSL compiler and its client: any bytes as a
// request, as the compiler process's reply and as the browser's compiler's.
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/d3dx10/effect/compile_protocol.h"

int FuzzCompileProtocol(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fx::ShaderCompileRequest request{};
  if (fx::ReadRequest(bytes, request)) FUZZ_CHECK(fx::RequestBytes(request) == bytes);
  fx::CompiledShader compiled;
  if (fx::ReadResult(bytes, compiled)) FUZZ_CHECK(fx::ResultBytes(compiled) == bytes);
  fx::SpirvShader spirv;
  if (fx::ReadSpirvResult(bytes, spirv)) FUZZ_CHECK(fx::SpirvResultBytes(spirv) == bytes);
  return 0;
}
