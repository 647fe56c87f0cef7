// A compile-cache entry's bytes: a mark, then the identity of what made it, the request and
// the result, each as a 32-bit length and its bytes, and last a hash of the result, so that a
// damaged file is not taken for a compile. The hash is no seal (anyone can compute it): an
// entry is trusted as far as where it comes from, and what it holds must still pass
// CompiledShaderProblem.
#include "platform/d3dx10/effect/cache_entry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/compiled_shader_check.h"

namespace fx {
namespace {

constexpr std::string_view kMark = "orbital-hlsl-cache 3\n";
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;

std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string ResultCheck(std::string_view result) {
  const std::uint64_t hash = Fnv1a(kFnvOffset, result);
  return std::string(reinterpret_cast<const char*>(&hash), sizeof hash);
}

void PutText(std::string& out, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  out.append(reinterpret_cast<const char*>(&length), sizeof length);
  out.append(text);
}

// The next length-prefixed text of rest, which then starts after it.
std::optional<std::string_view> TakeText(std::string_view& rest) {
  std::uint32_t length = 0;
  if (rest.size() < sizeof length) return std::nullopt;
  std::memcpy(&length, rest.data(), sizeof length);
  rest.remove_prefix(sizeof length);
  if (rest.size() < length) return std::nullopt;
  const std::string_view text = rest.substr(0, length);
  rest.remove_prefix(length);
  return text;
}

}  // namespace

std::string CacheEntryName(std::string_view identity, std::string_view requestBytes) {
  const std::uint64_t hash = Fnv1a(Fnv1a(kFnvOffset, identity), requestBytes);
  char name[kEntryHashDigits + 1];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(name) + std::string(kEntryExtension);
}

std::string CacheEntryBytes(std::string_view identity, std::string_view requestBytes,
                            const CompiledShader& compiled) {
  std::string bytes(kMark);
  PutText(bytes, identity);
  PutText(bytes, requestBytes);
  const std::string result = ResultBytes(compiled);
  PutText(bytes, result);
  PutText(bytes, ResultCheck(result));
  return bytes;
}

std::optional<CompiledShader> ReadCacheEntry(std::string_view entry, std::string_view identity,
                                             std::string_view requestBytes) {
  if (!entry.starts_with(kMark)) return std::nullopt;
  std::string_view rest = entry.substr(kMark.size());
  const std::optional<std::string_view> entryIdentity = TakeText(rest);
  const std::optional<std::string_view> request = TakeText(rest);
  const std::optional<std::string_view> result = TakeText(rest);
  const std::optional<std::string_view> check = TakeText(rest);
  if (!entryIdentity || *entryIdentity != identity || !request || *request != requestBytes ||
      !result || !check || *check != ResultCheck(*result) || !rest.empty()) {
    return std::nullopt;
  }
  CompiledShader compiled;
  ShaderCompileRequest read{};
  if (!ReadResult(*result, compiled) || !compiled.succeeded ||
      !ReadRequest(requestBytes, read) || !CompiledShaderProblem(compiled, read.entryPoint).empty())
    return std::nullopt;
  return compiled;
}

}  // namespace fx
