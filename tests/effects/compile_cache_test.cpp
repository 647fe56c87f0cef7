// The compile cache: a kept compile is found again, whole, by the same request of the same
// compiler and by nothing else; the folder is used only when it is this user's own and no
// one else's to write; an entry that is not what the cache wrote (damaged, planted, a link,
// a FIFO, a folder, another user's) is none and is removed, so that the next compile keeps a
// good one; the eviction goes by use, removes temporaries a killed run left and touches no
// name the cache does not write; the user's cache folder and the setting that turns it off.
#include "platform/d3dx10/effect/compile_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "tests/compile_cache/earlier_cache_entry.h"
#include "tests/effects/fifo_wait_guard.h"
#include "tests/scene/temporary_directory.h"
#include "tests/support/case_name.h"
#include "tests/support/file_contents.h"

namespace fx {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::SizeIs;

// A uid no test runs as, for folders and files of another user (which needs root).
constexpr uid_t kOtherUser = 12345;

// The compiler runs once for the whole test program: the static is filled on the first call and
// later calls return the same result. Both variables are used in the shader, so that its
// reflection has a constant buffer for the tests to check and damage.
const CompiledShader& RealCompile() {
  static const CompiledShader compiled = CompileHlsl(
      {"cbuffer Colours { float4 tint; float4 shade[2]; };\n"
       "float4 PS() : SV_Target { return tint + shade[1]; }\n",
       "cached.fx", "PS", ShaderStage::Pixel, ""});
  return compiled;
}

// A compile told apart from others by a comment at the end of its GLSL.
CompiledShader Compiled(int tag) {
  // A copy, so that the shared compile stays as it is for the next caller.
  CompiledShader compiled = RealCompile();
  compiled.translated.glsl += "// " + std::to_string(tag) + "\n";
  compiled.messages.push_back({12, false, "implicit truncation of vector type"});
  return compiled;
}

// The bytes of a request: 'A', 'B', ... differ in their source.
std::string Request(char which = 'A') {
  // The letter stands in a comment on the first line, so two requests differ in their bytes while
  // their shaders mean the same.
  const std::string source = "// " + std::string(1, which) + "\nfloat4 PS() : SV_Target { return 1; }\n";
  return RequestBytes({source, "cached.fx", "PS", ShaderStage::Pixel, ""});
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // A folder that is missing, or is no folder, gives an empty list here instead of an exception.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  // A directory is read in no fixed order; sorted, two lists of the same names compare equal.
  std::sort(names.begin(), names.end());
  return names;
}

// Sets both the access and the modification time to age seconds before now, which stands in for
// waiting. A link is aged itself and its target keeps its times; the eviction test relies on that.
void MakeOld(const fs::path& path, std::chrono::seconds age) {
  const timespec when{time(nullptr) - age.count(), 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Each call of Cache() opens the same folder anew, so what one cache object keeps and another
// finds has gone through the disk and not through memory.
class CompileCacheTest : public testing::Test {
 protected:
  fs::path Folder() const { return directory_.path() / "hlsl"; }
  CompileCache Cache(const std::string& identity = "compiler 1",
                     std::size_t maxEntries = 256) const {
    std::string problem;
    std::optional<CompileCache> cache =
        CompileCache::Open(Folder(), identity, problem, maxEntries);
    EXPECT_TRUE(cache) << problem;
    // Moved out because the optional is local; the caller owns the cache, and several may be open
    // on one folder at once.
    return std::move(*cache);
  }
  // Opens a cache to ask for the name, and so makes the folder as well if it is not there yet.
  fs::path EntryPath(char request = 'A') const { return Folder() / Cache().EntryName(Request(request)); }

  TemporaryDirectory directory_;
};

TEST_F(CompileCacheTest, AKeptCompileIsFoundWithItsGlslReflectionAndWarnings) {
  // Checked first, since a failed compile is not kept and the look-up below would then miss for a
  // reason that has nothing to do with the cache.
  ASSERT_TRUE(RealCompile().succeeded);
  Cache().Keep(Request(), Compiled(7));
  const std::optional<CompiledShader> found = Cache().Find(Request());
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->succeeded);
  // Compares the results as bytes, and so everything that ResultBytes writes; the checks after it
  // name single parts, to make a failure easier to read.
  EXPECT_EQ(ResultBytes(*found), ResultBytes(Compiled(7)));
  EXPECT_THAT(found->translated.glsl, HasSubstr("// 7\n"));
  ASSERT_THAT(found->reflection.constantBuffers, SizeIs(1));
  EXPECT_EQ(found->reflection.constantBuffers[0].name, "Colours");
  ASSERT_THAT(found->messages, SizeIs(1));
  EXPECT_EQ(found->messages[0].line, 12);
  EXPECT_FALSE(found->messages[0].isError);
}

TEST_F(CompileCacheTest, OnlyTheSameRequestOfTheSameCompilerFindsIt) {
  Cache().Keep(Request('A'), Compiled(1));
  EXPECT_FALSE(Cache().Find(Request('B')));
  EXPECT_FALSE(Cache("compiler 2").Find(Request('A')));
  // Comes last to show as well that the two misses did not remove the entry, as a look-up does
  // with a bad one.
  EXPECT_TRUE(Cache().Find(Request('A')));
}

// A rebuilt compiler of the same size must not find the old one's entries: its identity
// holds its modification time as well.
TEST_F(CompileCacheTest, ACompilerMovedOneSecondOnIsAnotherCompiler) {
  // A text file serves as the compiler: its identity is taken without running it.
  const fs::path compiler = directory_.path() / "orbital-hlsl-compiler";
  std::ofstream(compiler) << "a compiler";
  const std::optional<std::string> before = CompilerIdentity(compiler);
  ASSERT_TRUE(before);
  Cache(*before).Keep(Request(), Compiled(1));
  struct stat status {};
  ASSERT_EQ(stat(compiler.c_str(), &status), 0);
  // The nanoseconds stay the same, so the two times differ by exactly one second; size and
  // contents do not change.
  const timespec later{status.st_mtim.tv_sec + 1, status.st_mtim.tv_nsec};
  const timespec times[2] = {later, later};
  ASSERT_EQ(utimensat(AT_FDCWD, compiler.c_str(), times, 0), 0);
  const std::optional<std::string> after = CompilerIdentity(compiler);
  ASSERT_TRUE(after);
  EXPECT_FALSE(Cache(*after).Find(Request()));
  // The old identity still finds its entry: the miss above came from the identity, not from a lost
  // file.
  EXPECT_TRUE(Cache(*before).Find(Request()));
}

TEST_F(CompileCacheTest, AFailedCompileIsNotKept) {
  CompiledShader failed;
  failed.messages.push_back({3, true, "undeclared identifier"});
  Cache().Keep(Request(), failed);
  EXPECT_FALSE(Cache().Find(Request()));
  // Neither an entry nor a temporary may be left behind.
  EXPECT_THAT(NamesIn(Folder()), testing::IsEmpty());
}

TEST_F(CompileCacheTest, AMissingFolderIsMadeForThisUserAloneWhateverTheUmask) {
  const fs::path folder = directory_.path() / "a" / "b" / "hlsl";
  // With a umask of 0 the system takes no bits away, so the 0700 expected below must come from the
  // cache itself. The umask belongs to the whole process and is put back before an assertion can
  // leave the test.
  const mode_t saved = umask(0);
  std::string problem;
  const bool opened = CompileCache::Open(folder, "compiler 1", problem).has_value();
  umask(saved);
  ASSERT_TRUE(opened) << problem;
  // The parents made on the way are checked too, not just the last folder.
  for (const fs::path& made : {directory_.path() / "a", directory_.path() / "a" / "b", folder}) {
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
    // The mask 07777 drops the file type and keeps the set-id and sticky bits, so none of those
    // may be set either.
    EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
  }
}

// A umask that takes the owner's own bits would leave a folder the cache cannot write.
TEST_F(CompileCacheTest, AFolderMadeUnderAUmaskOfTheOwnersBitsIsStillTheOwners) {
  const fs::path folder = directory_.path() / "hlsl";
  // A plain mkdir with mode 0700 would give 0700 & ~0277 = 0500 here, a folder its owner may read
  // but not write.
  const mode_t saved = umask(0277);
  std::string problem;
  const bool opened = CompileCache::Open(folder, "compiler 1", problem).has_value();
  umask(saved);
  ASSERT_TRUE(opened) << problem;
  struct stat status {};
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0700u);
}

// A folder the cache will not use, as a test makes it; false when the test cannot (another
// user's folder needs root).
struct RefusedFolder {
  // Names the case, in the test's name and in failure output.
  const char* what;
  std::function<bool(const fs::path& folder, const fs::path& elsewhere)> make;
  // What the refusal says after the folder's path; the test puts the path in front and compares
  // the whole message.
  const char* problem;
};

// GoogleTest finds this by argument type and prints the label in place of the struct's bytes.
void PrintTo(const RefusedFolder& folder, std::ostream* out) { *out << folder.what; }

const RefusedFolder kRefusedFolders[] = {
    {"others can write it",
     [](const fs::path& folder, const fs::path&) {
       // The mode is set by chmod because the umask would take bits from the one given at
       // creation.
       return fs::create_directory(folder) && chmod(folder.c_str(), 0777) == 0;
     },
     " can be written by others (mode 0777)"},
    {"its group can write it",
     [](const fs::path& folder, const fs::path&) {
       // Others have no access at all here: write permission for the group is enough for a
       // refusal.
       return fs::create_directory(folder) && chmod(folder.c_str(), 0770) == 0;
     },
     " can be written by others (mode 0770)"},
    {"another user owns it",
     [](const fs::path& folder, const fs::path&) {
       // Without root the chain stops at its first condition, before anything is made, and the
       // case is skipped. The mode is a good 0700, which leaves the owner as the reason for the
       // refusal.
       return geteuid() == 0 && fs::create_directory(folder) &&
              chmod(folder.c_str(), 0700) == 0 && chown(folder.c_str(), kOtherUser, kOtherUser) == 0;
     },
     " belongs to another user (uid 12345)"},
    {"it is a link to a folder of this user's",
     [](const fs::path& folder, const fs::path& elsewhere) {
       // The link leads to a real folder of this user, so the link itself is what gets refused.
       fs::create_directory_symlink(elsewhere, folder);
       return true;
     },
     " is a symbolic link"},
    {"it is a file",
     [](const fs::path& folder, const fs::path&) {
       std::ofstream(folder) << "a file";
       return true;
     },
     " is not a folder"},
};

class RefusedFolderTest : public CompileCacheTest,
                          public testing::WithParamInterface<RefusedFolder> {};

// The files a refused folder holds, or the folder its link names, stay as they are.
TEST_P(RefusedFolderTest, IsNotUsedAndSaysWhyAndNothingInItIsTouched) {
  const fs::path elsewhere = directory_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  // Sixteen characters and ".compiled" are the form of the cache's own names. A cache that
  // followed the link and cleaned up there could take this file for an entry of its own.
  std::ofstream(elsewhere / (std::string(16, '0') + ".compiled")) << "the user's own file";
  if (!GetParam().make(Folder(), elsewhere))
    GTEST_SKIP() << "only root can give a folder to another user";
  // is_directory follows links, hence the second condition: the file is planted in a real folder,
  // and the linked one keeps what it had.
  if (fs::is_directory(Folder()) && !fs::is_symlink(Folder()))
    std::ofstream(Folder() / (std::string(16, '1') + ".compiled")) << "someone's file";
  // Through a link this lists the linked folder; for a plain file it is empty.
  const std::vector<std::string> before = NamesIn(Folder());

  std::string problem;
  EXPECT_FALSE(CompileCache::Open(Folder(), "compiler 1", problem));
  EXPECT_EQ(problem, Folder().string() + GetParam().problem);
  EXPECT_EQ(NamesIn(Folder()), before);
  EXPECT_EQ(ContentsOf(elsewhere / (std::string(16, '0') + ".compiled")), "the user's own file");
}

INSTANTIATE_TEST_SUITE_P(Folders, RefusedFolderTest, testing::ValuesIn(kRefusedFolders),
                         [](const testing::TestParamInfo<RefusedFolder>& info) {
                           // GoogleTest takes letters, digits and underscores in a case name, and
                           // these labels hold spaces.
                           return CaseName(info.param.what);
                         });

// What an entry's file holds or is, other than the entry the cache wrote.
struct BadEntry {
  const char* what;
  // Makes the bad entry at path; the fixture's folder is elsewhere's parent.
  std::function<bool(const fs::path& path, const fs::path& elsewhere)> make;
};

void PrintTo(const BadEntry& entry, std::ostream* out) { *out << entry.what; }

// Replaces whatever the file held; the mode is left to the umask.
void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of an entry for "compiler 1", the default identity of the fixture's Cache(); the two
// must agree, or every case below would be refused for its compiler alone. The check is computed
// over the compile given, so a spoilt compile still gets a right one and has to be caught by what
// it holds.
std::string GoodEntry(const CompiledShader& compiled = Compiled(1), char request = 'A') {
  return CacheEntryBytes("compiler 1", Request(request), compiled);
}

const BadEntry kBadEntries[] = {
    {"cut short",
     [](const fs::path& path, const fs::path&) {
       // One byte short is the smallest cut, with everything before it intact.
       Write(path, GoodEntry().substr(0, GoodEntry().size() - 1));
       return true;
     }},
    {"not an entry at all",
     [](const fs::path& path, const fs::path&) {
       Write(path, "not an entry at all");
       return true;
     }},
    {"a byte of the result changed",
     [](const fs::path& path, const fs::path&) {
       std::string bytes = GoodEntry();
       // The tag comment "// 1\n" has its digit at index 3, so the GLSL now ends in "// 2". Length
       // and syntax stay valid, which leaves the check to notice the change.
       bytes[bytes.find("// 1\n") + 3] = '2';
       Write(path, bytes);
       return true;
     }},
    {"GLSL with a NUL byte, its check right",
     [](const fs::path& path, const fs::path&) {
       CompiledShader compiled = Compiled(1);
       // Built by count, since appending the literal "\0" would add nothing: it is read as an
       // empty C string.
       compiled.translated.glsl += std::string(1, '\0');
       Write(path, GoodEntry(compiled));
       return true;
     }},
    {"a variable beyond its buffer, its check right",
     [](const fs::path& path, const fs::path&) {
       CompiledShader compiled = Compiled(1);
       // The offset becomes 1048576, while Colours holds three float4, 48 bytes in all.
       compiled.reflection.constantBuffers.at(0).members.at(0).offset = 1u << 20;
       Write(path, GoodEntry(compiled));
       return true;
     }},
    {"a failed compile, its check right",
     [](const fs::path& path, const fs::path&) {
       CompiledShader compiled = Compiled(1);
       // Keep would not write such an entry, so it is built by hand.
       compiled.succeeded = false;
       Write(path, GoodEntry(compiled));
       return true;
     }},
    {"another request's entry",
     [](const fs::path& path, const fs::path&) {
       // A sound entry under the wrong name, as if two requests shared one: the look-up must
       // compare the request and not trust the name.
       Write(path, GoodEntry(Compiled(1), 'B'));
       return true;
     }},
    {"the earlier cache's SPIR-V entry",
     [](const fs::path& path, const fs::path&) {
       // Same compiler, same request and the path of a current entry, so that the format is what
       // tells them apart.
       Write(path, EntryOfTheSpirvCache("compiler 1", Request(), {0x07230203, 0x00010000, 0, 1, 0}));
       return true;
     }},
    {"a link to a good entry elsewhere",
     [](const fs::path& path, const fs::path& elsewhere) {
       // The target would pass as an entry, so being a link is the one thing wrong; the test then
       // checks that the target is still there.
       Write(elsewhere / "entry", GoodEntry());
       fs::create_symlink(elsewhere / "entry", path);
       return true;
     }},
    {"a FIFO",
     [](const fs::path& path, const fs::path&) { return mkfifo(path.c_str(), 0600) == 0; }},
    {"an empty folder", [](const fs::path& path, const fs::path&) { return fs::create_directory(path); }},
    {"larger than any entry",
     [](const fs::path& path, const fs::path&) {
       Write(path, GoodEntry());
       // Grows the file to 64 MiB (67108864 bytes) without writing them; the good entry at its
       // start must not be enough.
       return truncate(path.c_str(), off_t{64} << 20) == 0;
     }},
    {"another user's file",
     [](const fs::path& path, const fs::path&) {
       Write(path, GoodEntry());
       // The contents are good and the owner is wrong. Without root this gives false and the case
       // is skipped.
       return geteuid() == 0 && chown(path.c_str(), kOtherUser, kOtherUser) == 0;
     }},
};

class BadEntryTest : public CompileCacheTest, public testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntryTest, IsNoneAndIsRemovedSoThatTheNextCompileIsKept) {
  const fs::path elsewhere = directory_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  // Opened before the bad entry is made, so that the folder is there to hold it.
  const CompileCache cache = Cache();
  if (!GetParam().make(EntryPath(), elsewhere))
    GTEST_SKIP() << "only root can give a file to another user";
  const std::vector<std::string> elsewhereBefore = NamesIn(elsewhere);
  const std::string linkedBefore = ContentsOf(elsewhere / "entry");

  // Opening a FIFO that has no writer can block for good, so the look-up runs under a guard.
  EXPECT_FALSE(CallNotWaitingOn(EntryPath(), "the look-up", [&] { return cache.Find(Request()); }));
  // symlink_status looks at the link itself; a plain exists() would follow it and judge the
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(EntryPath()))) << "the bad entry stayed";
  EXPECT_EQ(NamesIn(elsewhere), elsewhereBefore);
  EXPECT_EQ(ContentsOf(elsewhere / "entry"), linkedBefore);

  // Tag 2 tells the new compile from the bad entries, which were made from tag 1.
  cache.Keep(Request(), Compiled(2));
  const std::optional<CompiledShader> found = cache.Find(Request());
  ASSERT_TRUE(found);
  EXPECT_THAT(found->translated.glsl, HasSubstr("// 2\n"));
}

INSTANTIATE_TEST_SUITE_P(Entries, BadEntryTest, testing::ValuesIn(kBadEntries),
                         [](const testing::TestParamInfo<BadEntry>& info) {
                           return CaseName(info.param.what);
                         });

// With room for two, A is aged 20 s and B 10 s. Finding A makes it the newer one, so keeping C
// must drop B; an eviction by age of writing would drop A instead.
TEST_F(CompileCacheTest, TooManyEntriesLoseTheOnesUsedLongestAgo) {
  const CompileCache cache = Cache("compiler 1", 2);
  const std::string requests[3] = {Request('A'), Request('B'), Request('C')};
  cache.Keep(requests[0], Compiled(1));
  cache.Keep(requests[1], Compiled(2));
  MakeOld(Folder() / cache.EntryName(requests[0]), std::chrono::seconds(20));
  MakeOld(Folder() / cache.EntryName(requests[1]), std::chrono::seconds(10));
  ASSERT_TRUE(cache.Find(requests[0]));  // now the more recently used
  cache.Keep(requests[2], Compiled(3));
  EXPECT_THAT(NamesIn(Folder()), SizeIs(2));
  EXPECT_TRUE(cache.Find(requests[0]));
  EXPECT_FALSE(cache.Find(requests[1]));
  EXPECT_TRUE(cache.Find(requests[2]));
}

// A killed run leaves its temporary behind; a writer at work has one for an instant.
TEST_F(CompileCacheTest, EvictionRemovesLeftTemporariesAndOnlyNamesTheCacheWrites) {
  // Opened before the files are planted, so what disappears below is removed by the calls of Keep.
  const CompileCache cache = Cache("compiler 1", 2);
  const std::string hash(16, 'a');
  const fs::path outside = directory_.WriteFile("outside.compiled", "the user's own file");
  // Six characters after ".compiled." are the form of a temporary's name. This one is aged two
  // hours further down, while the one being written keeps its fresh time; age is all that sets
  // them apart.
  const fs::path left = Folder() / (hash + ".compiled.Ab12Cd");
  const fs::path writing = Folder() / (hash + ".compiled.Zz90yY");
  // Each name misses the cache's form in its own way: another name altogether, three characters
  // after the last dot, and four characters in place of sixteen.
  const std::vector<fs::path> others = {Folder() / "notes.txt", Folder() / (hash + ".compiled.bak"),
                                        Folder() / "0123.compiled"};
  Write(left, "left by a killed run");
  Write(writing, "being written");
  for (const fs::path& other : others) Write(other, "not the cache's");
  const fs::path linkedEntry = Folder() / (std::string(16, 'b') + ".compiled");
  const fs::path linkedTemporary = Folder() / (std::string(16, 'c') + ".compiled.Ab12Cd");
  // These names do fit the form, but they are links to the user's file: eviction must neither
  // remove them nor reach through them.
  fs::create_symlink(outside, linkedEntry);
  fs::create_symlink(outside, linkedTemporary);
  // Aged well past the entries, so an eviction that counted these files would take them first.
  for (const fs::path& old : others) MakeOld(old, std::chrono::hours(2));
  MakeOld(left, std::chrono::hours(2));
  MakeOld(linkedEntry, std::chrono::hours(2));
  MakeOld(linkedTemporary, std::chrono::hours(2));

  // Each entry older than the next, as their clock's steps may be too coarse to tell.
  cache.Keep(Request('A'), Compiled(1));
  MakeOld(Folder() / cache.EntryName(Request('A')), std::chrono::seconds(30));
  // The limit is two: the temporary being written, A and B make three, so A, the oldest, goes.
  // Keeping C then pushes out B in the same way.
  cache.Keep(Request('B'), Compiled(2));
  MakeOld(Folder() / cache.EntryName(Request('B')), std::chrono::seconds(20));
  cache.Keep(Request('C'), Compiled(3));

  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(writing));
  for (const fs::path& other : others) EXPECT_EQ(ContentsOf(other), "not the cache's") << other;
  EXPECT_TRUE(fs::is_symlink(linkedEntry));
  EXPECT_TRUE(fs::is_symlink(linkedTemporary));
  // The links staying is not enough: the file they lead to must be unchanged as well.
  EXPECT_EQ(ContentsOf(outside), "the user's own file");
  // The temporary being written counts: with it, only one of the three entries stays.
  EXPECT_FALSE(cache.Find(Request('A')));
  EXPECT_FALSE(cache.Find(Request('B')));
  EXPECT_TRUE(cache.Find(Request('C')));
}

TEST_F(CompileCacheTest, TheUsersCacheIsUnderXdgCacheHomeThenHome) {
  const fs::path program = directory_.WriteFile("orbital-hlsl-compiler", "program");
  const CompiledShader compiled = Compiled(1);  // made before the settings below change
  const char* savedCache = std::getenv("XDG_CACHE_HOME");
  // Copied into a string, because the pointer from getenv may not outlive the setenv calls below.
  const std::optional<std::string> saved = savedCache ? std::optional<std::string>(savedCache) : std::nullopt;
  std::string problem;

  setenv("XDG_CACHE_HOME", (directory_.path() / "xdg").c_str(), 1);
  std::optional<CompileCache> cache = UserCompileCache(program, problem);
  ASSERT_TRUE(cache) << problem;
  cache->Keep(Request(), compiled);
  // Nothing made this path beforehand: the cache creates each folder down to "hlsl".
  EXPECT_THAT(NamesIn(directory_.path() / "xdg" / "orbital-viewer" / "hlsl"), SizeIs(1));

  // Not absolute, so ignored: XDG base directories must be absolute.
  setenv("XDG_CACHE_HOME", "relative/folder", 1);
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  // HOME now leads into the test's folder, so the fallback does not write to the real user's
  // cache.
  setenv("HOME", directory_.path().c_str(), 1);
  std::optional<CompileCache> homeCache = UserCompileCache(program, problem);
  ASSERT_TRUE(homeCache) << problem;
  homeCache->Keep(Request(), compiled);
  EXPECT_THAT(NamesIn(directory_.path() / ".cache" / "orbital-viewer" / "hlsl"), SizeIs(1));
  setenv("HOME", home.c_str(), 1);

  // Without a compiler there is no identity to file entries under, and so no cache.
  EXPECT_FALSE(UserCompileCache(directory_.path() / "no-such-compiler", problem));
  setenv("ORBITAL_HLSL_CACHE", "off", 1);
  EXPECT_FALSE(UserCompileCache(program, problem));
  unsetenv("ORBITAL_HLSL_CACHE");
  // Having no compiler and having the cache turned off are both silent: no cache, and no problem
  // to report.
  EXPECT_EQ(problem, "");
  // A variable that was not set is unset again; setting it to an empty string would not be the
  // same state.
  if (saved) {
    setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace fx
