// Compiled shaders kept on disk between runs, so that a program started again finds its
// effects' shaders compiled and waits for no compiler. An entry is found only for the very
// same request compiled by the very same compiler (the identity names it: a rebuilt or
// upgraded compiler finds none of the old entries); an entry that cannot be read counts
// as none. Only successful compiles are kept, with their warnings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

class CompileCache {
 public:
  // Entries in directory (made when the first entry is kept); at most maxEntries stay,
  // the ones found or kept longest ago going first.
  CompileCache(std::filesystem::path directory, std::string compilerIdentity,
               std::size_t maxEntries = 256);

  std::optional<CompiledShader> Find(std::string_view requestBytes) const;
  void Keep(std::string_view requestBytes, const CompiledShader& compiled) const;

 private:
  std::filesystem::path EntryPath(std::string_view requestBytes) const;
  void Evict() const;

  std::filesystem::path directory_;
  std::string identity_;
  std::size_t maxEntries_;
};

// One entry's bytes, as a cache file holds them.
std::string CacheEntryBytes(std::string_view identity, std::string_view requestBytes,
                            const CompiledShader& compiled);
// The successful compile an entry holds for this identity and request; nothing for bytes
// that CacheEntryBytes did not make from them (a damaged, foreign or other program's file)
// or whose SPIR-V is not a valid module.
std::optional<CompiledShader> ReadCacheEntry(std::string_view entry, std::string_view identity,
                                             std::string_view requestBytes);

// The cache of this user ($XDG_CACHE_HOME, or ~/.cache, then orbital-viewer/hlsl) for the
// compiler program at compilerPath; nothing when there is no such folder or program, or
// when ORBITAL_HLSL_CACHE is "off".
std::optional<CompileCache> UserCompileCache(const std::filesystem::path& compilerPath);

}  // namespace fx
