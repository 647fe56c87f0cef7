// LeakSanitizer's driver suppressions pass over what Mesa keeps at exit and nothing of
// ours: a sanitized program that made and ended a GL device exits cleanly, and one that
// also loses a block of its own is reported with that block alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;

struct ProbeRun {
  int status = -1;
  std::string output;
};

ProbeRun RunProbe(const std::string& program, const std::string& argument) {
  ProbeRun run;
  const std::string command = "'" + program + "' " + argument + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), count);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return run;
}

class LeakReport : public testing::Test {
 protected:
  void SetUp() override {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only a sanitized build checks for leaks";
#endif
  }
};

TEST_F(LeakReport, TheDriversBlocksAreNotReported) {
  const ProbeRun run = RunProbe(LEAK_PROBE, "");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("LeakSanitizer")));
}

TEST_F(LeakReport, OurOwnBlockIsReportedAndNothingElse) {
  const ProbeRun run = RunProbe(LEAK_PROBE, "leak");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Direct leak of 4321 byte(s) in 1 object(s)"));
  EXPECT_THAT(run.output,
              HasSubstr("SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s)."));
}

// Without the suppressions the driver's blocks are there to be found, so the first test
// shows that they are passed over, not that there were none.
TEST_F(LeakReport, WithoutTheSuppressionsTheDriversBlocksAreReported) {
  const ProbeRun run = RunProbe(LEAK_PROBE_WITHOUT_SUPPRESSIONS, "");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("swrast_dri.so"));
}

}  // namespace
