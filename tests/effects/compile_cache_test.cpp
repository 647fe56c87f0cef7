// The compile cache: a kept compile is found again, whole, by the same request of the same
// compiler and by nothing else; entries that cannot be read are no entries; the entries
// found or kept longest ago go first when there are too many; the user's cache folder and
// the setting that turns it off.
#include "platform/d3dx10/effect/compile_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3dx10/effect/shader_compiler.h"
#include "tests/scene/temporary_directory.h"

namespace fx {
namespace {

using testing::SizeIs;

// A module the validator passes, which a found entry must hold.
const std::vector<std::uint32_t>& RealModule() {
  static const std::vector<std::uint32_t> words =
      CompileHlsl({"float4 PS() : SV_Target { return float4(1, 0, 0, 1); }\n", "cached.fx", "PS",
                   ShaderStage::Pixel, ""})
          .spirv;
  return words;
}

// A compile told apart from others by its module's generator word, free in SPIR-V.
CompiledShader Compiled(std::uint32_t tag) {
  CompiledShader compiled;
  compiled.succeeded = true;
  compiled.spirv = RealModule();
  compiled.spirv.at(2) = tag;
  compiled.messages.push_back({12, false, "implicit truncation of vector type"});
  return compiled;
}

std::size_t EntryCount(const std::filesystem::path& folder) {
  std::error_code error;
  auto entries = std::filesystem::directory_iterator(folder, error);
  return error ? 0 : static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

class CompileCacheTest : public testing::Test {
 protected:
  std::filesystem::path Folder() const { return directory_.path() / "hlsl"; }
  CompileCache Cache(const std::string& identity = "compiler 1",
                     std::size_t maxEntries = 256) const {
    return CompileCache(Folder(), identity, maxEntries);
  }

  TemporaryDirectory directory_;
};

TEST_F(CompileCacheTest, AKeptCompileIsFoundWithItsWordsAndWarnings) {
  Cache().Keep("request A", Compiled(7));
  const std::optional<CompiledShader> found = Cache().Find("request A");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->succeeded);
  EXPECT_EQ(found->spirv, Compiled(7).spirv);
  ASSERT_THAT(found->messages, SizeIs(1));
  EXPECT_EQ(found->messages[0].line, 12);
  EXPECT_FALSE(found->messages[0].isError);
  EXPECT_EQ(found->messages[0].text, "implicit truncation of vector type");
}

TEST_F(CompileCacheTest, OnlyTheSameRequestOfTheSameCompilerFindsIt) {
  Cache().Keep("request A", Compiled(1));
  EXPECT_FALSE(Cache().Find("request B"));
  EXPECT_FALSE(Cache("compiler 2").Find("request A"));
  EXPECT_TRUE(Cache().Find("request A"));
}

TEST_F(CompileCacheTest, AFailedCompileIsNotKept) {
  CompiledShader failed;
  failed.messages.push_back({3, true, "undeclared identifier"});
  Cache().Keep("request A", failed);
  EXPECT_FALSE(Cache().Find("request A"));
}

TEST_F(CompileCacheTest, AnEntryThatCannotBeReadIsNone) {
  Cache().Keep("request A", Compiled(1));
  ASSERT_EQ(EntryCount(Folder()), 1u);
  const std::filesystem::path entry = std::filesystem::directory_iterator(Folder())->path();
  const auto size = std::filesystem::file_size(entry);
  for (const auto cut : {size - 1, size / 2, decltype(size){3}}) {
    std::filesystem::resize_file(entry, cut);
    EXPECT_FALSE(Cache().Find("request A")) << "cut to " << cut << " bytes";
  }
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << "not an entry at all";
  EXPECT_FALSE(Cache().Find("request A"));
  // A changed byte of the compiled words, the entry otherwise whole.
  Cache().Keep("request A", Compiled(1));
  std::string bytes;
  {
    std::ifstream in(entry, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t word = bytes.find(std::string("\x03\x02\x23\x07", 4));
  ASSERT_NE(word, std::string::npos);
  bytes[word] ^= 0x40;
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(Cache().Find("request A"));
  Cache().Keep("request A", Compiled(2));
  ASSERT_TRUE(Cache().Find("request A"));
  EXPECT_EQ(Cache().Find("request A")->spirv[2], 2u);
}

// Any program of the user can write an entry whole and with its check, holding words that
// are no module: SPIRV-Cross would crash on some, so such an entry is none.
TEST_F(CompileCacheTest, AnEntryWhoseWordsAreNoValidModuleIsNone) {
  CompiledShader damaged = Compiled(1);
  damaged.spirv.resize(6);  // the header and one word of the first instruction
  Cache().Keep("request A", damaged);
  EXPECT_FALSE(Cache().Find("request A"));
}

TEST_F(CompileCacheTest, TooManyEntriesLoseTheOnesUsedLongestAgo) {
  const CompileCache cache = Cache("compiler 1", 2);
  cache.Keep("request A", Compiled(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cache.Keep("request B", Compiled(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(cache.Find("request A"));  // now the more recently used
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cache.Keep("request C", Compiled(3));
  EXPECT_EQ(EntryCount(Folder()), 2u);
  EXPECT_TRUE(cache.Find("request A"));
  EXPECT_FALSE(cache.Find("request B"));
  EXPECT_TRUE(cache.Find("request C"));
}

TEST_F(CompileCacheTest, TheUsersCacheIsUnderXdgCacheHomeThenHome) {
  const std::filesystem::path program = directory_.WriteFile("orbital-hlsl-compiler", "program");
  const CompiledShader compiled = Compiled(1);  // made before the settings below change
  const char* savedCache = std::getenv("XDG_CACHE_HOME");
  const std::optional<std::string> saved = savedCache ? std::optional<std::string>(savedCache) : std::nullopt;

  setenv("XDG_CACHE_HOME", (directory_.path() / "xdg").c_str(), 1);
  std::optional<CompileCache> cache = UserCompileCache(program);
  ASSERT_TRUE(cache);
  cache->Keep("request A", compiled);
  EXPECT_EQ(EntryCount(directory_.path() / "xdg" / "orbital-viewer" / "hlsl"), 1u);

  // Not absolute, so ignored: XDG base directories must be absolute.
  setenv("XDG_CACHE_HOME", "relative/folder", 1);
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", directory_.path().c_str(), 1);
  cache = UserCompileCache(program);
  ASSERT_TRUE(cache);
  cache->Keep("request A", compiled);
  EXPECT_EQ(EntryCount(directory_.path() / ".cache" / "orbital-viewer" / "hlsl"), 1u);
  setenv("HOME", home.c_str(), 1);

  EXPECT_FALSE(UserCompileCache(directory_.path() / "no-such-compiler"));
  setenv("ORBITAL_HLSL_CACHE", "off", 1);
  EXPECT_FALSE(UserCompileCache(program));
  unsetenv("ORBITAL_HLSL_CACHE");
  if (saved) {
    setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace fx
