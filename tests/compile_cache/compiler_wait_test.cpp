// orbital-render waiting for its HLSL compiler: stopped (SIGSTOP), the compiler keeps the
// program from ending no longer than a termination signal takes; a runaway source ends at a
// limit of the compiler's with a message; without the compiler program beside it every
// compile says so. None of them writes an output.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/compile_cache/render_process.h"
#include "tests/scene/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

const fs::path kMedia = ORBITAL_MEDIA_DIR;

// The compiler process that parent started, or -1.
pid_t CompilerOf(pid_t parent) {
  pid_t found = -1;
  DIR* processes = opendir("/proc");
  while (dirent* entry = processes != nullptr ? readdir(processes) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, name, state;
    pid_t parentOfIt = 0;
    if (stat >> ignored >> name >> state >> parentOfIt && parentOfIt == parent &&
        name == "(orbital-hlsl-co)")
      found = pid;
  }
  if (processes != nullptr) closedir(processes);
  return found;
}

bool GoneWithin(pid_t pid, std::chrono::seconds time) {
  const Clock::time_point giveUp = Clock::now() + time;
  while (Clock::now() < giveUp) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> Arguments(const fs::path& out, const std::string& effect = "") {
  std::vector<std::string> arguments{(kMedia / "orbital_3d_xy.dat").string(), "-o", out.string()};
  if (effect.empty()) {
    arguments.insert(arguments.end(), {"--effect-dir", kMedia.string()});
  } else {
    arguments.insert(arguments.end(), {"--effect", effect});
  }
  return arguments;
}

class StoppedCompilerTest : public testing::TestWithParam<int> {};

// The compiler is stopped as soon as it appears, long before its first answer: orbital-render
// starts it at start-up and asks for the first shader only once its device is up.
TEST_P(StoppedCompilerTest, TheSignalEndsTheProgramAndTheCompilerAtOnce) {
  const int signalNumber = GetParam();
  const TemporaryDirectory directory;
  const fs::path out = directory.path() / "out.png";
  RenderProcess render(ORBITAL_RENDER_PATH, Arguments(out), directory.path(),
                       directory.path() / "stderr.txt");
  pid_t compiler = -1;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
  while ((compiler = CompilerOf(render.Pid())) < 0 && render.Running() && Clock::now() < giveUp) {
  }
  ASSERT_GT(compiler, 0) << "orbital-render started no compiler";
  ASSERT_EQ(kill(compiler, SIGSTOP), 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(render.Running()) << "orbital-render did not wait for its stopped compiler";

  const Clock::time_point signalled = Clock::now();
  ASSERT_EQ(kill(render.Pid(), signalNumber), 0);
  const RenderRun run = render.Wait(std::chrono::seconds(10));
  EXPECT_TRUE(run.ended) << "orbital-render still waited after " << strsignal(signalNumber);
  EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(5));
  EXPECT_EQ(run.signal, signalNumber) << run.errors;
  const bool compilerGone = GoneWithin(compiler, std::chrono::seconds(5));
  EXPECT_TRUE(compilerGone) << "the stopped compiler outlived orbital-render";
  if (!compilerGone) kill(compiler, SIGKILL);
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedCompilerTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(CompilerLimit, AMacroBombFailsTheEffectWithTheLimitsMessage) {
  const TemporaryDirectory directory;
  std::ifstream shipped(kMedia / "Kelvorn.fx");
  std::string effect{std::istreambuf_iterator<char>(shipped), {}};
  effect += "#define A0 1+\n";
  for (int i = 1; i <= 23; ++i)
    effect += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
              std::to_string(i - 1) + "\n";
  effect += "static const float bomb = A23 1;\n";
  const fs::path bomb = directory.WriteFile("bomb.fx", effect);
  const fs::path out = directory.path() / "out.png";
  const Clock::time_point start = Clock::now();
  const RenderRun run = RunRender(ORBITAL_RENDER_PATH, Arguments(out, bomb.string()), directory.path());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(60));
  ASSERT_TRUE(run.ended);
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_THAT(run.errors,
              testing::AnyOf(HasSubstr("Kelvorn.fx:71: the HLSL compiler went over its memory "
                                       "limit (1024 MB) on this source\n"),
                             HasSubstr("Kelvorn.fx:71: the HLSL compiler went over its time "
                                       "limit (10 s) on this source\n")));
  EXPECT_FALSE(fs::exists(out));
}

TEST(MissingCompiler, EveryCompileSaysWhereTheCompilerShouldBe) {
  const TemporaryDirectory directory;
  const fs::path alone = directory.path() / "orbital-render";
  fs::copy_file(ORBITAL_RENDER_PATH, alone);
  const fs::path out = directory.path() / "out.png";
  const RenderRun run = RunRender(alone, Arguments(out), directory.path());
  ASSERT_TRUE(run.ended);
  EXPECT_NE(run.exitStatus, 0);
  const std::string message = "the HLSL compiler cannot be started: " +
                              (directory.path() / "orbital-hlsl-compiler").string() +
                              ": No such file or directory; it must sit beside this program\n";
  EXPECT_THAT(run.errors, HasSubstr("Kelvorn.fx:71: " + message));
  EXPECT_THAT(run.errors, HasSubstr("Kelvorn.fx:73: " + message));
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
