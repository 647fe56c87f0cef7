// Fuzz target of the reading of a compile-cache entry, a file any program of the user may
// have written: the bytes as the entry for one request; a shader found there is one effect
// creation can use as it is. The seeds (fuzz/corpus/compile_cache) are entries kept for the
// request below under kIdentity.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/d3dx10/effect/compile_cache.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/compiled_shader_check.h"

namespace {

constexpr std::string_view kIdentity = "orbital-hlsl-compiler fuzz";

const std::string& RequestBytes() {
  static const std::string bytes = fx::RequestBytes(
      {"float4 VS(float4 p : POSITION) : SV_POSITION { return p; }\n", "fuzz.fx", "VS",
       fx::ShaderStage::Vertex, ""});
  return bytes;
}

}  // namespace

int FuzzCompileCacheEntry(const std::uint8_t* data, std::size_t size) {
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  const std::optional<fx::CompiledShader> found =
      fx::ReadCacheEntry(entry, kIdentity, RequestBytes());
  if (!found) return 0;
  FUZZ_CHECK(found->succeeded);
  FUZZ_CHECK(fx::CacheEntryBytes(kIdentity, RequestBytes(), *found) == entry);
  FUZZ_CHECK(fx::CompiledShaderProblem(*found, "VS").empty());
  return 0;
}
