// An entry is one file named by a hash of the identity and the request; it holds a mark,
// then the identity, the request and the result, each as a 32-bit length and its bytes,
// and last a hash of the result, so that a damaged file is not taken for a compile; its
// SPIR-V must pass the validator too, as any program may have written the file.
// Files are written whole under another name and renamed into place, so a reader sees an
// entry complete or not at all, whatever other processes do.
#include "platform/d3dx10/effect/compile_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/spirv_validation.h"

namespace fx {
namespace {

// Stores successful shader compiles as files in one directory and finds them again. Keep and Find
// both derive the file name from the identity and the request through EntryPath, so no index is
// needed. Keep writes the bytes of CacheEntryBytes to a temporary file, renames it and then
// evicts; Find reads the file whole and lets ReadCacheEntry check it before anything is used. File
// modification times are the record of use: Find renews them and Evict removes the oldest. A file
// operation that fails is reported as a miss or as nothing kept, not as an error.
constexpr std::string_view kMark = "orbital-hlsl-cache 2\n";
// Evict counts and removes only files with this extension, which leaves the temporary files of a
// Keep in progress alone.
constexpr const char* kEntryExtension = ".compiled";
// 67108864 bytes; ReadWhole gives up on a longer file, which then counts as a miss.
constexpr std::size_t kLargestEntry = 64 << 20;
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;

// Takes the hash so far, so that calls can be chained over several texts. The cast matters where
// char is signed: a byte such as 0xE9 would otherwise be sign-extended and flip the upper bits
// too.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The hash as its 8 raw bytes in this machine's order, ready for PutText.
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

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  // The last, short read sets the stream's failure state but still delivers bytes, hence the
  // gcount test. A file of 20000 bytes comes as 16384, then 3616, then nothing.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kLargestEntry) return std::nullopt;
  }
  return bytes;
}

bool WriteWhole(int file, std::string_view bytes) {
  // write may take only part of the bytes, so the loop goes on with the rest; a call interrupted
  // by a signal is repeated.
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Found now: the eviction keeps entries in use.
void Touch(const std::filesystem::path& path) { utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

}  // namespace

CompileCache::CompileCache(std::filesystem::path directory, std::string compilerIdentity,
                           std::size_t maxEntries)
    : directory_(std::move(directory)), identity_(std::move(compilerIdentity)),
      maxEntries_(maxEntries) {}

std::filesystem::path CompileCache::EntryPath(std::string_view requestBytes) const {
  // Two requests may share a hash and so a file; ReadCacheEntry compares identity and request in
  // full, so a collision is a miss and not a wrong shader.
  const std::uint64_t hash = Fnv1a(Fnv1a(kFnvOffset, identity_), requestBytes);
  // 16 hex digits, the 9 characters of the extension and the NUL make 26, which fits.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(hash),
                kEntryExtension);
  return directory_ / name;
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
  // A change to the entry layout needs a new mark, so that files in the former layout are misses.
  if (!entry.starts_with(kMark)) return std::nullopt;
  std::string_view rest = entry.substr(kMark.size());
  const std::optional<std::string_view> entryIdentity = TakeText(rest);
  const std::optional<std::string_view> request = TakeText(rest);
  const std::optional<std::string_view> result = TakeText(rest);
  const std::optional<std::string_view> check = TakeText(rest);
  // The optionals are tested before they are read, and bytes left over after the check reject the
  // entry as well.
  if (!entryIdentity || *entryIdentity != identity || !request || *request != requestBytes ||
      !result || !check || *check != ResultCheck(*result) || !rest.empty()) {
    return std::nullopt;
  }
  CompiledShader compiled;
  if (!ReadResult(*result, compiled) || !compiled.succeeded || !IsValidSpirv(compiled.spirv))
    return std::nullopt;
  return compiled;
}

std::optional<CompiledShader> CompileCache::Find(std::string_view requestBytes) const {
  const std::filesystem::path path = EntryPath(requestBytes);
  const std::optional<std::string> bytes = ReadWhole(path);
  if (!bytes) return std::nullopt;
  std::optional<CompiledShader> compiled = ReadCacheEntry(*bytes, identity_, requestBytes);
  if (compiled) Touch(path);
  return compiled;
}

void CompileCache::Keep(std::string_view requestBytes, const CompiledShader& compiled) const {
  // ReadCacheEntry refuses failed compiles, so storing one would only take up room.
  if (!compiled.succeeded) return;
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) return;
  const std::string bytes = CacheEntryBytes(identity_, requestBytes, compiled);
  const std::filesystem::path path = EntryPath(requestBytes);
  // mkstemp fills in the X's with a unique name. The file lies beside its target, as rename
  // replaces a file in one step only within a file system.
  std::string temporary = path.string() + ".XXXXXX";
  const int file = mkstemp(temporary.data());
  if (file < 0) return;
  const bool written = WriteWhole(file, bytes);
  // close comes first so that the descriptor is released even after a failed write; the rename is
  // reached only when both went well.
  if (close(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return;
  }
  Evict();
}

void CompileCache::Evict() const {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> entries;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
    if (entry.path().extension() != kEntryExtension) continue;
    // Another process may remove a file between the listing and this query; such an entry is
    // skipped.
    const auto when = entry.last_write_time(error);
    if (!error) entries.emplace_back(when, entry.path());
  }
  // Also keeps the unsigned subtraction below from wrapping.
  if (entries.size() <= maxEntries_) return;
  const auto excess = static_cast<std::ptrdiff_t>(entries.size() - maxEntries_);
  // Moves the oldest entries to the front without sorting the rest: with 257 entries and a limit
  // of 256, excess is 1 and the single oldest file goes.
  std::nth_element(entries.begin(), entries.begin() + excess, entries.end());
  for (auto it = entries.begin(); it != entries.begin() + excess; ++it) {
    std::filesystem::remove(it->second, error);
  }
}

std::optional<CompileCache> UserCompileCache(const std::filesystem::path& compilerPath) {
  if (const char* setting = std::getenv("ORBITAL_HLSL_CACHE");
      setting != nullptr && std::string_view(setting) == "off") {
    return std::nullopt;
  }
  std::filesystem::path base;
  // A relative path is ignored, since it would put the cache wherever the program was started;
  // HOME is then tried under the same rule.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".cache";
  } else {
    return std::nullopt;
  }
  struct stat program {};
  if (stat(compilerPath.c_str(), &program) != 0) return std::nullopt;
  // The program file as built: its size and modification time change with every build.
  const std::string identity = compilerPath.string() + " " + std::to_string(program.st_size) +
                               " " + std::to_string(program.st_mtim.tv_sec) + "." +
                               std::to_string(program.st_mtim.tv_nsec);
  return CompileCache(base / "orbital-viewer" / "hlsl", identity);
}

}  // namespace fx
