// Compiled shaders kept on disk between runs, so that a program started again finds its
// effects' shaders compiled and waits for no compiler. An entry is found only for the very
// same request compiled by the very same compiler (the identity names it: a rebuilt or
// upgraded compiler finds none of the old entries). Only successful compiles are kept, with
// their warnings.
//
// The folder is trusted as far as its owner is: it is used only when it is this user's own
// and no one else can write it, and it is never reached through a symbolic link. Its entries
// are still input: each is a regular file of this user's, opened without following a link or
// blocking, and holds GLSL and reflection that pass CompiledShaderProblem, never SPIR-V; an
// entry that fails in any way is deleted, so that the compile after it keeps a good one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/cache_entry.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {

class CompileCache {
 public:
  // The cache in folder, made (mode 0700, with its missing parents) when missing; nothing,
  // and why in problem, when folder is a symbolic link or no folder, is another user's, or
  // others can write it. At most maxEntries entries stay, the ones found or kept longest ago
  // going first.
  static std::optional<CompileCache> Open(const std::filesystem::path& folder,
                                          std::string compilerIdentity, std::string& problem,
                                          std::size_t maxEntries = 256);
  CompileCache(CompileCache&& other) noexcept;
  CompileCache& operator=(CompileCache&&) = delete;
  ~CompileCache();

  std::optional<CompiledShader> Find(std::string_view requestBytes) const;
  void Keep(std::string_view requestBytes, const CompiledShader& compiled) const;

  // The name of the file in the folder that holds the request's entry.
  std::string EntryName(std::string_view requestBytes) const;

 private:
  CompileCache(int folder, std::string identity, std::size_t maxEntries);
  void Drop(const std::string& name) const;
  void Evict() const;

  int folder_;  // the folder's descriptor: every entry is opened, named and removed in it
  std::string identity_;
  std::size_t maxEntries_;
};

// The compiler program as built (its path, size and modification time, which change with
// every build); nothing when there is no such file.
std::optional<std::string> CompilerIdentity(const std::filesystem::path& compilerPath);

// The cache of this user ($XDG_CACHE_HOME, or ~/.cache, then orbital-viewer/hlsl) for the
// compiler program at compilerPath; nothing when there is no such folder or program, when
// ORBITAL_HLSL_CACHE is "off", or (saying why in problem) when Open refuses the folder.
std::optional<CompileCache> UserCompileCache(const std::filesystem::path& compilerPath,
                                             std::string& problem);

}  // namespace fx
