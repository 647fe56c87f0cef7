// A compiled shader as a cache entry holds it: the bytes, and the file name that a hash of
// what made it (the identity) and the request gives. The user's compile cache keeps such
// entries on Linux; the page ships entries of its own effects.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

// An entry's name: kEntryHashDigits hexadecimal digits, then kEntryExtension.
inline constexpr std::size_t kEntryHashDigits = 16;
inline constexpr std::string_view kEntryExtension = ".compiled";

std::string CacheEntryName(std::string_view identity, std::string_view requestBytes);

// One entry's bytes, as a cache file holds them.
std::string CacheEntryBytes(std::string_view identity, std::string_view requestBytes,
                            const CompiledShader& compiled);
// The successful compile an entry holds for this identity and request; nothing for bytes
// that CacheEntryBytes did not make from them (a damaged, foreign or other program's file)
// or whose shader fails CompiledShaderProblem.
std::optional<CompiledShader> ReadCacheEntry(std::string_view entry, std::string_view identity,
                                             std::string_view requestBytes);

}  // namespace fx
