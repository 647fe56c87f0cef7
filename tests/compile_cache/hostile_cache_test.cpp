// orbital-render against compile caches that someone tampered with. An entry planted to
// draw the cloud in solid red, or holding SPIR-V on which SPIRV-Cross asks for 193 GB and
// aborts (the translation fuzzer's find), or being no file at all: each run draws the cloud
// in its two sign colours, ends well, and loses nothing of anyone's (files in a folder the
// cache refuses, or that a link points at, keep their bytes); a bad entry is replaced by the
// compiler's own at once, so that it costs one start at most. The red entry in the user's
// own folder is drawn: that folder is trusted, and the case shows the planted entry is one
// the cache would take.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/spirv_validation.h"
#include "platform/d3dx10/effect/compile_cache.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_translator.h"
#include "tests/compile_cache/earlier_cache_entry.h"
#include "tests/compile_cache/render_process.h"
#include "tests/orbital_render/image_files.h"
#include "tests/scene/temporary_directory.h"
#include "tests/support/case_name.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kMedia = ORBITAL_MEDIA_DIR;
const fs::path kFixtures = COMPILE_CACHE_FIXTURES;
constexpr uid_t kOtherUser = 12345;

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::uint32_t> Words(const std::string& bytes) {
  std::vector<std::uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

const std::vector<std::uint32_t>& CrashModule() {
  static const std::vector<std::uint32_t> words =
      Words(ContentsOf(kFixtures / "kelvorn_vs_asks_spirv_cross_for_193_gb.spv"));
  return words;
}

const std::vector<std::uint32_t>& RedModule() {
  static const std::vector<std::uint32_t> words =
      Words(ContentsOf(kFixtures / "red_pixel_shader.spv"));
  return words;
}

// Every file under folder (links not followed) with its bytes, or where a link points.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path relative = fs::relative(it->path(), folder);
    if (it->is_symlink()) {
      files[relative.string()] = "link to " + fs::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      files[relative.string()] = ContentsOf(it->path());
    } else {
      files[relative.string()] = "(not a file)";
    }
  }
  return files;
}

// The pixel shader's request of the shipped effect, as orbital-render makes it.
std::string PixelShaderRequest() {
  const std::string source = ContentsOf(kMedia / "Kelvorn.fx");
  fx::Diagnostics diagnostics("Kelvorn.fx", source);
  fx::ParsedEffect parsed;
  EXPECT_TRUE(fx::ParseEffect(source, diagnostics, parsed)) << diagnostics.Text();
  return fx::RequestBytes({parsed.hlsl, "Kelvorn.fx", "PS", fx::ShaderStage::Pixel, ""});
}

// Where a case's run keeps its cache, and what it plants there.
struct CacheHome {
  fs::path home;       // XDG_CACHE_HOME
  fs::path folder;     // home/orbital-viewer/hlsl
  fs::path entry;      // the pixel shader's entry in folder
  fs::path elsewhere;  // a folder of the user's beside the cache
  std::string identity;
  std::string request;
  fx::CompiledShader shipped;  // what the compiler makes of the pixel shader
  // The user's own files, named as the cache names its entries.
  fs::path Precious(int i) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016x.compiled", 0xe000 + i);
    return elsewhere / name;
  }
};

fx::CompiledShader Red(const CacheHome& cache) {
  fx::CompiledShader red = cache.shipped;
  std::string& glsl = red.translated.glsl;
  const std::string output = "_entryPointOutput = _PS(param);";
  const std::size_t at = glsl.find(output);
  EXPECT_NE(at, std::string::npos) << glsl;
  if (at != std::string::npos) glsl.replace(at, output.size(), "_entryPointOutput = vec4(1.0, 0.0, 0.0, 1.0);");
  return red;
}

std::string RedEntry(const CacheHome& cache) {
  return fx::CacheEntryBytes(cache.identity, cache.request, Red(cache));
}

// A case: what is planted, what the run says, what it draws and what it leaves.
struct HostileCache {
  const char* what;
  // Plants the case; false when the test cannot (another user's files need root).
  std::function<bool(const CacheHome&)> plant;
  const char* line;        // what stderr says, after "HLSL compile cache: <folder>"; "" nothing
  bool drawsRed = false;   // the trusted folder's planted entry
  bool refused = false;    // the cache is not used: everything stays as planted
};

void PrintTo(const HostileCache& hostile, std::ostream* out) { *out << hostile.what; }

bool MakeFolder(const CacheHome& cache, mode_t mode = 0700) {
  fs::create_directories(cache.folder);
  return chmod(cache.folder.c_str(), mode) == 0;
}

const HostileCache kHostileCaches[] = {
    {"others can write the folder",
     [](const CacheHome& cache) {
       return MakeFolder(cache, 0777) && (Write(cache.entry, RedEntry(cache)), true);
     },
     " can be written by others (mode 0777), so it is not used and every shader is compiled "
     "(remove it to have it made anew)\n",
     false, true},
    {"another user owns the folder",
     [](const CacheHome& cache) {
       return geteuid() == 0 && MakeFolder(cache) && (Write(cache.entry, RedEntry(cache)), true) &&
              chown(cache.folder.c_str(), kOtherUser, kOtherUser) == 0;
     },
     " belongs to another user (uid 12345), so it is not used and every shader is compiled "
     "(remove it to have it made anew)\n",
     false, true},
    {"the folder is a link to 46 files of the user's named as entries",
     [](const CacheHome& cache) {
       fs::create_directories(cache.folder.parent_path());
       for (int i = 0; i < 45; ++i) Write(cache.Precious(i), "the user's file " + std::to_string(i));
       Write(cache.elsewhere / cache.entry.filename(), RedEntry(cache));
       fs::create_directory_symlink(cache.elsewhere, cache.folder);
       return true;
     },
     " is a symbolic link, so it is not used and every shader is compiled (remove it to have "
     "it made anew)\n",
     false, true},
    {"the user's own folder holds a planted entry",
     [](const CacheHome& cache) {
       return MakeFolder(cache) && (Write(cache.entry, RedEntry(cache)), true);
     },
     "", true},
    {"the entry is a link to a planted entry elsewhere",
     [](const CacheHome& cache) {
       Write(cache.elsewhere / "planted", RedEntry(cache));
       return MakeFolder(cache) && (fs::create_symlink(cache.elsewhere / "planted", cache.entry), true);
     },
     ""},
    {"the entry is another user's file",
     [](const CacheHome& cache) {
       return geteuid() == 0 && MakeFolder(cache) && (Write(cache.entry, RedEntry(cache)), true) &&
              chown(cache.entry.c_str(), kOtherUser, kOtherUser) == 0;
     },
     ""},
    {"the earlier cache's entry of valid SPIR-V that draws red",
     [](const CacheHome& cache) {
       EXPECT_TRUE(fx::IsValidSpirv(RedModule()));
       return MakeFolder(cache) &&
              (Write(cache.entry, EntryOfTheSpirvCache(cache.identity, cache.request, RedModule())),
               true);
     },
     ""},
    {"the earlier cache's entry of the module SPIRV-Cross aborts on",
     [](const CacheHome& cache) {
       return MakeFolder(cache) &&
              (Write(cache.entry, EntryOfTheSpirvCache(cache.identity, cache.request, CrashModule())),
               true);
     },
     ""},
    {"the entry is the module SPIRV-Cross aborts on",
     [](const CacheHome& cache) {
       return MakeFolder(cache) &&
              (Write(cache.entry, ContentsOf(kFixtures / "kelvorn_vs_asks_spirv_cross_for_193_gb.spv")),
               true);
     },
     ""},
    {"the entry's GLSL is the module SPIRV-Cross aborts on",
     [](const CacheHome& cache) {
       fx::CompiledShader planted = cache.shipped;
       planted.translated.glsl.assign(reinterpret_cast<const char*>(CrashModule().data()),
                                      CrashModule().size() * 4);
       return MakeFolder(cache) &&
              (Write(cache.entry, fx::CacheEntryBytes(cache.identity, cache.request, planted)), true);
     },
     ""},
    {"the entry's variable lies beyond its buffer",
     [](const CacheHome& cache) {
       fx::CompiledShader planted = cache.shipped;
       planted.reflection.constantBuffers.at(0).members.at(3).offset = 60000;
       return MakeFolder(cache) &&
              (Write(cache.entry, fx::CacheEntryBytes(cache.identity, cache.request, planted)), true);
     },
     ""},
    {"the entry is a FIFO",
     [](const CacheHome& cache) { return MakeFolder(cache) && mkfifo(cache.entry.c_str(), 0600) == 0; },
     ""},
    {"the entry is an empty folder",
     [](const CacheHome& cache) { return MakeFolder(cache) && fs::create_directory(cache.entry); },
     ""},
};

class HostileCacheTest : public testing::TestWithParam<HostileCache> {
 protected:
  // The shipped pixel shader's entry, from a run with a cache of its own.
  static void SetUpTestSuite() {
    const TemporaryDirectory clean;
    const RenderRun run = RunRender(ORBITAL_RENDER_PATH, Arguments(clean.path() / "out.png"), clean.path());
    ASSERT_TRUE(run.ended && run.exitStatus == 0) << run.errors;
    std::string problem;
    const std::optional<fx::CompileCache> cache = fx::CompileCache::Open(
        clean.path() / "orbital-viewer" / "hlsl", *fx::CompilerIdentity(ORBITAL_HLSL_COMPILER), problem);
    ASSERT_TRUE(cache) << problem;
    shippedName_ = cache->EntryName(PixelShaderRequest());
    shippedEntry_ = ContentsOf(clean.path() / "orbital-viewer" / "hlsl" / shippedName_);
    ASSERT_FALSE(shippedEntry_.empty())
        << "the pixel shader's request is not the one orbital-render makes: the cases would "
           "plant entries it never looks for";
  }

  static std::vector<std::string> Arguments(const fs::path& out) {
    return {(kMedia / "orbital_3d_xy.dat").string(), "--effect-dir", kMedia.string(), "--size",
            "320x240", "-o", out.string()};
  }

  CacheHome Home() const {
    CacheHome cache;
    cache.home = directory_.path() / "cache";
    cache.folder = cache.home / "orbital-viewer" / "hlsl";
    cache.entry = cache.folder / shippedName_;
    cache.elsewhere = directory_.path() / "elsewhere";
    fs::create_directories(cache.home);
    fs::create_directories(cache.elsewhere);
    cache.identity = *fx::CompilerIdentity(ORBITAL_HLSL_COMPILER);
    cache.request = PixelShaderRequest();
    const std::optional<fx::CompiledShader> shipped =
        fx::ReadCacheEntry(shippedEntry_, cache.identity, cache.request);
    EXPECT_TRUE(shipped);
    if (shipped) cache.shipped = *shipped;
    return cache;
  }

  // One run: its stderr and whether it drew the cloud in both colours or in red.
  struct Drawn {
    RenderRun run;
    bool cloud = false;
    bool red = false;
  };
  Drawn Render(const CacheHome& cache) const {
    const fs::path out = directory_.path() / "out.png";
    fs::remove(out);
    Drawn drawn{RunRender(ORBITAL_RENDER_PATH, Arguments(out), cache.home)};
    const Image image = ReadPng(out);
    const SignCounts signs = CountSignHues(image);
    drawn.cloud = signs.positive > 300 && signs.negative > 300;
    int red = 0;
    for (std::size_t i = 0; i < image.PixelCount(); ++i) {
      const std::uint8_t* pixel = image.Pixel(i);
      if (pixel[0] > 200 && pixel[1] < 40 && pixel[2] < 40) ++red;
    }
    drawn.red = red > 300;
    return drawn;
  }

  static std::string shippedName_;
  static std::string shippedEntry_;
  TemporaryDirectory directory_;
};

std::string HostileCacheTest::shippedName_;
std::string HostileCacheTest::shippedEntry_;

TEST_P(HostileCacheTest, DrawsTheCloudEndsWellAndLosesNothing) {
  const HostileCache& hostile = GetParam();
  const CacheHome cache = Home();
  if (!hostile.plant(cache)) GTEST_SKIP() << "only root can give files to another user";
  const auto plantedCache = Snapshot(cache.home / "orbital-viewer");
  const auto plantedElsewhere = Snapshot(cache.elsewhere);

  const Drawn first = Render(cache);
  ASSERT_TRUE(first.run.ended) << "orbital-render ran past its deadline";
  EXPECT_EQ(first.run.exitStatus, 0) << first.run.errors;
  EXPECT_EQ(first.run.errors,
            *hostile.line ? "HLSL compile cache: " + cache.folder.string() + hostile.line : "");
  EXPECT_EQ(first.red, hostile.drawsRed);
  EXPECT_EQ(first.cloud, !hostile.drawsRed);
  EXPECT_EQ(Snapshot(cache.elsewhere), plantedElsewhere);
  if (hostile.refused) {
    EXPECT_EQ(Snapshot(cache.home / "orbital-viewer"), plantedCache);
    return;
  }
  if (hostile.drawsRed) return;

  // The compiler's entry in its place, which the next run takes as it is.
  struct stat kept {};
  ASSERT_EQ(lstat(cache.entry.c_str(), &kept), 0);
  EXPECT_TRUE(S_ISREG(kept.st_mode));
  EXPECT_EQ(ContentsOf(cache.entry), shippedEntry_);
  const Drawn second = Render(cache);
  EXPECT_EQ(second.run.exitStatus, 0) << second.run.errors;
  EXPECT_EQ(second.run.errors, "");
  EXPECT_TRUE(second.cloud);
  struct stat reused {};
  ASSERT_EQ(lstat(cache.entry.c_str(), &reused), 0);
  EXPECT_EQ(reused.st_ino, kept.st_ino) << "the second run wrote the entry again";
}

INSTANTIATE_TEST_SUITE_P(Caches, HostileCacheTest, testing::ValuesIn(kHostileCaches),
                         [](const testing::TestParamInfo<HostileCache>& info) {
                           return CaseName(info.param.what);
                         });

// The fixture is what the cases say: a module SPIR-V's validator passes and SPIRV-Cross
// aborts on, in a process of its own here.
TEST(CrashModule, PassesTheValidatorAndAbortsSpirvCross) {
  EXPECT_TRUE(fx::IsValidSpirv(CrashModule()));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        fx::TranslatedShader translated;
        std::string error;
        fx::TranslateToGlsl(CrashModule(), fx::ShaderStage::Vertex, {}, translated, error);
      },
      "");
}

// A temporary that a killed run left is removed at the next run that keeps an entry; names
// the cache does not write stay.
TEST(LeftTemporary, IsRemovedByTheNextRunAndOtherNamesStay) {
  const TemporaryDirectory directory;
  const fs::path folder = directory.path() / "orbital-viewer" / "hlsl";
  fs::create_directories(folder);
  chmod(folder.c_str(), 0700);
  const fs::path left = folder / "0123456789abcdef.compiled.Xy12Ab";
  const fs::path notes = folder / "notes.txt";
  Write(left, "half an entry");
  Write(notes, "the user's notes");
  const timespec old{time(nullptr) - 7200, 0};
  const timespec times[2] = {old, old};
  utimensat(AT_FDCWD, left.c_str(), times, 0);
  utimensat(AT_FDCWD, notes.c_str(), times, 0);
  const RenderRun run = RunRender(ORBITAL_RENDER_PATH,
                                  {(kMedia / "orbital_3d_xy.dat").string(), "--effect-dir",
                                   kMedia.string(), "-o", (directory.path() / "out.png").string()},
                                  directory.path());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(ContentsOf(notes), "the user's notes");
}

}  // namespace
