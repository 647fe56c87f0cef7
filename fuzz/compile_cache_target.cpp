// Fuzz target of the reading of a compile-cache entry, a file any program of the user may
// have written: the bytes as the entry for one request, and a shader found there goes on
// to the translation and the reflection, as effect creation takes a cached shader.
// The seeds (fuzz/corpus/compile_cache) are entries kept for kRequest under kIdentity.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/translation_checks.h"
#include "platform/d3dx10/effect/compile_cache.h"
#include "platform/d3dx10/effect/compile_protocol.h"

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
  CheckTranslationAndReflection(found->spirv, fx::ShaderStage::Vertex);
  return 0;
}
