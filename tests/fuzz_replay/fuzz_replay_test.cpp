// Every kept fuzz input through its target: the seeds, and the inputs that once made a
// target crash or break a check, so that a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

struct KeptInput {
  std::string target;  // point_file or effect_parser
  std::string kind;    // corpus or regressions
  fs::path file;
};

void PrintTo(const KeptInput& input, std::ostream* out) { *out << input.file.string(); }

using TargetFunction = int (*)(const std::uint8_t*, std::size_t);

TargetFunction FunctionOf(const std::string& target) {
  return target == "point_file" ? FuzzPointFile : FuzzEffectParser;
}

std::vector<KeptInput> KeptInputs() {
  std::vector<KeptInput> inputs;
  for (const char* target : {"point_file", "effect_parser"}) {
    for (const char* kind : {"corpus", "regressions"}) {
      const fs::path folder = fs::path(ORBITAL_FUZZ_DIR) / kind / target;
      if (!fs::is_directory(folder)) continue;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) inputs.push_back({target, kind, entry.path()});
      }
    }
  }
  std::sort(inputs.begin(), inputs.end(),
            [](const KeptInput& a, const KeptInput& b) { return a.file < b.file; });
  return inputs;
}

std::string TestName(const testing::TestParamInfo<KeptInput>& info) {
  std::string name =
      info.param.target + "_" + info.param.kind + "_" + info.param.file.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

class FuzzReplay : public testing::TestWithParam<KeptInput> {};

// A broken promise aborts inside the target, which fails the test with the input's name.
TEST_P(FuzzReplay, TargetKeepsItsPromises) {
  std::ifstream file(GetParam().file, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << GetParam().file;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  EXPECT_EQ(FunctionOf(GetParam().target)(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzReplay, testing::ValuesIn(KeptInputs()), TestName);

}  // namespace
