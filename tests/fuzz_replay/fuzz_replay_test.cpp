// Every kept fuzz input through its target: the seeds, and the inputs that once made a
// target crash, hang or break a check, so that a fixed fault stays fixed. The folders are
// read when the test runs, so a newly kept input is replayed without a rebuild.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

using TargetFunction = int (*)(const std::uint8_t*, std::size_t);

// The seeds of the target (both effect targets share theirs) and its regression inputs.
std::vector<fs::path> KeptInputs(const std::string& target) {
  const std::string seeds = target.starts_with("effect_") ? "effect" : target;
  std::vector<fs::path> inputs;
  for (const fs::path& folder : {fs::path(ORBITAL_FUZZ_DIR) / "corpus" / seeds,
                                 fs::path(ORBITAL_FUZZ_DIR) / "regressions" / target}) {
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// A broken promise aborts inside the target; the line before it names the input.
void Replay(const std::string& target, TargetFunction function) {
  const std::vector<fs::path> inputs = KeptInputs(target);
  EXPECT_FALSE(inputs.empty()) << "no kept inputs for " << target;
  for (const fs::path& input : inputs) {
    std::fprintf(stderr, "replaying %s\n", input.c_str());
    std::ifstream file(input, std::ios::binary);
    ASSERT_TRUE(file.is_open()) << input;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    EXPECT_EQ(function(bytes.data(), bytes.size()), 0) << input;
  }
}

TEST(FuzzReplay, PointFileInputsKeepTheLoadersPromises) { Replay("point_file", FuzzPointFile); }

TEST(FuzzReplay, EffectParserInputsKeepTheParsersPromises) {
  ASSERT_NO_FATAL_FAILURE(Replay("effect_parser", FuzzEffectParser));
}

TEST(FuzzReplay, EffectCompilerInputsKeepTheCompilersPromises) {
  ASSERT_NO_FATAL_FAILURE(Replay("effect_compiler", FuzzEffectCompiler));
}

TEST(FuzzReplay, CompileProtocolInputsKeepTheCodecsPromises) {
  ASSERT_NO_FATAL_FAILURE(Replay("compile_protocol", FuzzCompileProtocol));
}

TEST(FuzzReplay, CompileCacheInputsKeepTheCachesPromises) {
  ASSERT_NO_FATAL_FAILURE(Replay("compile_cache", FuzzCompileCacheEntry));
}

TEST(FuzzReplay, ShaderTranslationInputsKeepTheTranslatorsPromises) {
  ASSERT_NO_FATAL_FAILURE(Replay("shader_translation", FuzzShaderTranslation));
}

}  // namespace
