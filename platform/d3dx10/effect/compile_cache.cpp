// An entry is one file named by a hash of the identity and the request (cache_entry.h). Its
// hash is no seal: what keeps others' entries out is the folder's owner and mode.
// Files are written whole under a temporary name (the entry's, then '.' and six letters or
// digits) and renamed into place, so a reader sees an entry complete or not at all, whatever
// other processes do; a temporary that a killed run left is removed by the next eviction.
#include "platform/d3dx10/effect/compile_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace fx {
namespace {

constexpr std::size_t kTemporarySuffix = 6;
constexpr std::string_view kTemporaryLetters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kEntryNameLength = kEntryHashDigits + kEntryExtension.size();
constexpr std::size_t kLargestEntry = 16 << 20;
// A temporary older than this is no writer's at work: renaming follows writing at once.
constexpr auto kOrphanAge = std::chrono::minutes(1);

bool IsHashName(std::string_view name) {
  return name.size() >= kEntryHashDigits &&
         std::all_of(name.begin(), name.begin() + kEntryHashDigits, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The names this cache writes: entries and their temporaries.
bool IsEntryName(std::string_view name) {
  return IsHashName(name) && name.substr(kEntryHashDigits) == kEntryExtension;
}

bool IsTemporaryName(std::string_view name) {
  return name.size() == kEntryNameLength + 1 + kTemporarySuffix &&
         IsEntryName(name.substr(0, kEntryNameLength)) && name[kEntryNameLength] == '.' &&
         name.find_first_not_of(kTemporaryLetters, kEntryNameLength + 1) == std::string_view::npos;
}

std::string TemporaryName(const std::string& entryName) {
  static std::mt19937 random(std::random_device{}());
  std::string name = entryName + '.';
  std::uniform_int_distribution<std::size_t> letter(0, kTemporaryLetters.size() - 1);
  for (std::size_t i = 0; i < kTemporarySuffix; ++i) name += kTemporaryLetters[letter(random)];
  return name;
}

// The bytes of a file of this user's that is no link, no FIFO and no device, and not too
// large to be an entry, with its descriptor left open in file. Nothing otherwise, with file
// -1 and present telling whether the name is there at all.
std::optional<std::string> ReadEntryFile(int folder, const std::string& name, int& file,
                                         bool& present) {
  file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  present = file >= 0 || errno != ENOENT;
  if (file < 0) return std::nullopt;
  struct stat status {};
  std::string bytes;
  std::size_t filled = 0;
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
      static_cast<std::uint64_t>(status.st_size) <= kLargestEntry) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    while (filled < bytes.size()) {
      const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      filled += static_cast<std::size_t>(count);
    }
    char more = 0;
    if (filled == bytes.size() && read(file, &more, 1) == 0) return bytes;
  }
  close(file);
  file = -1;
  return std::nullopt;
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

// Each missing folder of path, mode 0700 (before the umask).
void MakeFolders(const std::filesystem::path& path) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : path) {
    made /= part;
    mkdir(made.c_str(), 0700);
  }
}

// The folder, opened without following a link in its last part; -1 with why otherwise.
int OpenOwnFolder(const std::filesystem::path& folder, std::string& problem) {
  const std::filesystem::path parent = folder.parent_path().empty() ? "." : folder.parent_path();
  MakeFolders(parent);
  const int parentFolder = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFolder < 0) {
    problem = parent.string() + " cannot be opened (" + std::strerror(errno) + ")";
    return -1;
  }
  const std::string name = folder.filename().string();
  const bool made = mkdirat(parentFolder, name.c_str(), 0700) == 0;
  const int opened = openat(parentFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW |
                                                          O_CLOEXEC);
  const int openError = errno;
  struct stat link {};
  const bool isLink = opened < 0 &&
                      fstatat(parentFolder, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(link.st_mode);
  close(parentFolder);
  if (opened < 0) {
    problem = folder.string() + (isLink                ? " is a symbolic link"
                                 : openError == ENOTDIR ? " is not a folder"
                                                        : std::string(" cannot be opened (") +
                                                              std::strerror(openError) + ")");
    return -1;
  }
  if (made) fchmod(opened, 0700);
  struct stat status {};
  if (fstat(opened, &status) != 0) {
    problem = folder.string() + " cannot be read (" + std::strerror(errno) + ")";
  } else if (status.st_uid != geteuid()) {
    problem = folder.string() + " belongs to another user (uid " + std::to_string(status.st_uid) +
              ")";
  } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    problem = folder.string() + " can be written by others (mode " + mode + ")";
  } else {
    return opened;
  }
  close(opened);
  return -1;
}

}  // namespace

CompileCache::CompileCache(int folder, std::string identity, std::size_t maxEntries)
    : folder_(folder), identity_(std::move(identity)), maxEntries_(maxEntries) {}

CompileCache::CompileCache(CompileCache&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), identity_(std::move(other.identity_)),
      maxEntries_(other.maxEntries_) {}

CompileCache::~CompileCache() {
  if (folder_ >= 0) close(folder_);
}

std::optional<CompileCache> CompileCache::Open(const std::filesystem::path& folder,
                                               std::string compilerIdentity,
                                               std::string& problem, std::size_t maxEntries) {
  const int opened = OpenOwnFolder(folder, problem);
  if (opened < 0) return std::nullopt;
  return CompileCache(opened, std::move(compilerIdentity), maxEntries);
}

std::string CompileCache::EntryName(std::string_view requestBytes) const {
  return CacheEntryName(identity_, requestBytes);
}

std::optional<CompiledShader> CompileCache::Find(std::string_view requestBytes) const {
  const std::string name = EntryName(requestBytes);
  int file = -1;
  bool present = false;
  const std::optional<std::string> bytes = ReadEntryFile(folder_, name, file, present);
  std::optional<CompiledShader> compiled;
  if (bytes) compiled = ReadCacheEntry(*bytes, identity_, requestBytes);
  if (compiled) {
    // Found now: the eviction keeps entries in use.
    futimens(file, nullptr);
  } else if (present) {
    Drop(name);
  }
  if (file >= 0) close(file);
  return compiled;
}

void CompileCache::Keep(std::string_view requestBytes, const CompiledShader& compiled) const {
  if (!compiled.succeeded) return;
  const std::string bytes = CacheEntryBytes(identity_, requestBytes, compiled);
  const std::string name = EntryName(requestBytes);
  const std::string temporary = TemporaryName(name);
  const int file = openat(folder_, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return;
  const bool written = WriteWhole(file, bytes);
  if (close(file) != 0 || !written ||
      renameat(folder_, temporary.c_str(), folder_, name.c_str()) != 0) {
    unlinkat(folder_, temporary.c_str(), 0);
    return;
  }
  Evict();
}

// A name in the folder, never what a link there points at; an empty folder of the entry's
// name too, but nothing inside a folder.
void CompileCache::Drop(const std::string& name) const {
  if (unlinkat(folder_, name.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM))
    unlinkat(folder_, name.c_str(), AT_REMOVEDIR);
}

void CompileCache::Evict() const {
  const int listed = dup(folder_);
  DIR* folder = listed >= 0 ? fdopendir(listed) : nullptr;
  if (folder == nullptr) {
    if (listed >= 0) close(listed);
    return;
  }
  rewinddir(folder);
  const auto orphanedBefore = std::chrono::system_clock::now() - kOrphanAge;
  // Entries go by use; a temporary being written counts, but is its writer's.
  std::vector<std::pair<timespec, std::string>> entries;
  std::size_t writing = 0;
  while (const dirent* item = readdir(folder)) {
    const std::string_view name = item->d_name;
    const bool temporary = IsTemporaryName(name);
    if (!temporary && !IsEntryName(name)) continue;
    struct stat status {};
    if (fstatat(folder_, item->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
      continue;
    const auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    if (!temporary) {
      entries.emplace_back(status.st_mtim, std::string(name));
    } else if (modified < orphanedBefore) {
      unlinkat(folder_, item->d_name, 0);
    } else {
      ++writing;
    }
  }
  closedir(folder);
  if (entries.size() + writing <= maxEntries_) return;
  const auto excess = static_cast<std::ptrdiff_t>(
      std::min(entries.size(), entries.size() + writing - maxEntries_));
  const auto older = [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec < b.first.tv_sec
                                            : a.first.tv_nsec < b.first.tv_nsec;
  };
  std::nth_element(entries.begin(), entries.begin() + excess, entries.end(), older);
  for (auto it = entries.begin(); it != entries.begin() + excess; ++it)
    unlinkat(folder_, it->second.c_str(), 0);
}

std::optional<std::string> CompilerIdentity(const std::filesystem::path& compilerPath) {
  struct stat program {};
  if (stat(compilerPath.c_str(), &program) != 0) return std::nullopt;
  return compilerPath.string() + " " + std::to_string(program.st_size) + " " +
         std::to_string(program.st_mtim.tv_sec) + "." + std::to_string(program.st_mtim.tv_nsec);
}

std::optional<CompileCache> UserCompileCache(const std::filesystem::path& compilerPath,
                                             std::string& problem) {
  if (const char* setting = std::getenv("ORBITAL_HLSL_CACHE");
      setting != nullptr && std::string_view(setting) == "off") {
    return std::nullopt;
  }
  std::filesystem::path base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".cache";
  } else {
    return std::nullopt;
  }
  std::optional<std::string> identity = CompilerIdentity(compilerPath);
  if (!identity) return std::nullopt;
  return CompileCache::Open(base / "orbital-viewer" / "hlsl", std::move(*identity), problem);
}

}  // namespace fx
