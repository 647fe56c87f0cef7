// The programs waiting for their HLSL compiler: stopped (SIGSTOP), the compiler keeps
// orbital-render or the viewer from ending no longer than a termination signal takes; a runaway source ends at a
// limit of the compiler's with a message; without the compiler program beside it every
// compile says so. None of them writes an output.
#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "tests/compile_cache/compiler_children.h"
#include "tests/compile_cache/macro_bomb.h"
#include "tests/compile_cache/render_process.h"
#include "tests/e2e/viewer_process.h"
#include "tests/e2e/xvfb_display.h"
#include "tests/scene/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

const fs::path kMedia = ORBITAL_MEDIA_DIR;

// The compiler process that parent started, or -1.
pid_t CompilerOf(pid_t parent) {
  const std::set<pid_t> children = CompilerChildrenOf(parent);
  return children.empty() ? -1 : *children.begin();
}

bool GoneWithin(pid_t pid, std::chrono::seconds time) {
  const Clock::time_point giveUp = Clock::now() + time;
  while (Clock::now() < giveUp) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The bytes waiting unread on the compiler's request socket (its descriptor 3), from the
// Recv-Q that ss(8) shows for that socket's inode; -1 when it cannot be told.
long PendingRequestBytes(pid_t compiler) {
  std::error_code error;
  const std::string link =
      fs::read_symlink("/proc/" + std::to_string(compiler) + "/fd/3", error).string();
  const std::size_t open = link.find('['), close = link.find(']');
  if (error || open == std::string::npos || close == std::string::npos) return -1;
  const std::string inode = link.substr(open + 1, close - open - 1);
  FILE* pipe = popen("ss -xn 2>/dev/null", "r");
  if (pipe == nullptr) return -1;
  char line[512];
  long pending = -1;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char netid[16], state[16], local[64], localPort[32];
    long received = 0, sent = 0;
    if (std::sscanf(line, "%15s %15s %ld %ld %63s %31s", netid, state, &received, &sent, local,
                    localPort) == 6 &&
        inode == localPort)
      pending = received;
  }
  pclose(pipe);
  return pending;
}

// The program has sent its compile and now waits: the request lies unread at the stopped
// compiler.
bool RequestWaitsWithin(pid_t compiler, std::chrono::seconds time) {
  const Clock::time_point giveUp = Clock::now() + time;
  while (Clock::now() < giveUp) {
    if (PendingRequestBytes(compiler) > 0) return true;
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

// A program waiting for its compiler, as the test drives it.
class WaitingProgram {
 public:
  virtual ~WaitingProgram() = default;
  virtual pid_t Pid() const = 0;
  virtual bool Running() = 0;
  // The signal that ended the program, 0 when it exited, -1 when it still ran at the end.
  virtual int EndingSignal(std::chrono::seconds within) = 0;
};

class WaitingRender : public WaitingProgram {
 public:
  explicit WaitingRender(const TemporaryDirectory& directory)
      : render_(ORBITAL_RENDER_PATH, Arguments(directory.path() / "out.png"), directory.path(),
                directory.path() / "stderr.txt") {}
  pid_t Pid() const override { return render_.Pid(); }
  bool Running() override { return render_.Running(); }
  int EndingSignal(std::chrono::seconds within) override {
    const RenderRun run = render_.Wait(within);
    return run.ended ? run.signal : -1;
  }

 private:
  RenderProcess render_;
};

class WaitingViewer : public WaitingProgram {
 public:
  explicit WaitingViewer(const TemporaryDirectory& directory)
      : viewer_({.arguments = {"orbital_3d_xy.dat"},
                 .workingDirectory = kMedia,
                 .display = display_.Name(),
                 .switches = "",
                 .environment = {"XDG_CACHE_HOME=" + directory.path().string()}}) {}
  pid_t Pid() const override { return viewer_.Pid(); }
  bool Running() override { return viewer_.Running(); }
  int EndingSignal(std::chrono::seconds within) override {
    const std::optional<int> status = viewer_.WaitForExit(within);
    if (!status) return -1;
    return *status > 128 ? *status - 128 : 0;
  }

 private:
  XvfbDisplay display_;
  ViewerProcess viewer_;
};

struct StoppedCompiler {
  const char* program;  // "orbital-render" or "orbital-viewer"
  int signal;
};

void PrintTo(const StoppedCompiler& stopped, std::ostream* out) {
  *out << stopped.program << " and " << sigabbrev_np(stopped.signal);
}

class StoppedCompilerTest : public testing::TestWithParam<StoppedCompiler> {};

// The compiler is stopped as soon as it appears, long before its first answer: both programs
// start it at start-up and ask for the first shader only once their device is up. The
// viewer's own handling of SIGTERM and SIGINT (SDL's) only asks its message loop to end; the
// render's removes its temporary file and ends.
TEST_P(StoppedCompilerTest, TheSignalEndsTheProgramAndTheCompilerAtOnce) {
  const int signalNumber = GetParam().signal;
  const TemporaryDirectory directory;
  std::unique_ptr<WaitingProgram> program;
  if (GetParam().program == std::string("orbital-viewer")) {
    program = std::make_unique<WaitingViewer>(directory);
  } else {
    program = std::make_unique<WaitingRender>(directory);
  }
  pid_t compiler = -1;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
  while ((compiler = CompilerOf(program->Pid())) < 0 && program->Running() &&
         Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(compiler, 0) << GetParam().program << " started no compiler";
  ASSERT_EQ(kill(compiler, SIGSTOP), 0);
  ASSERT_TRUE(RequestWaitsWithin(compiler, std::chrono::seconds(60)))
      << GetParam().program << " sent its stopped compiler no request";
  ASSERT_TRUE(program->Running()) << GetParam().program << " did not wait for its stopped compiler";

  const Clock::time_point signalled = Clock::now();
  ASSERT_EQ(kill(program->Pid(), signalNumber), 0);
  EXPECT_EQ(program->EndingSignal(std::chrono::seconds(60)), signalNumber)
      << GetParam().program << " did not end by " << sigabbrev_np(signalNumber);
  // Before the compile's own deadline (10 s from its start, just before the signal): a
  // program deaf to the signal would have waited for that.
  EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(8));
  const bool compilerGone = GoneWithin(compiler, std::chrono::seconds(60));
  EXPECT_TRUE(compilerGone) << "the stopped compiler outlived " << GetParam().program;
  if (!compilerGone) kill(compiler, SIGKILL);
  EXPECT_FALSE(fs::exists(directory.path() / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(Programs, StoppedCompilerTest,
                         testing::Values(StoppedCompiler{"orbital-render", SIGTERM},
                                         StoppedCompiler{"orbital-render", SIGINT},
                                         StoppedCompiler{"orbital-viewer", SIGTERM},
                                         StoppedCompiler{"orbital-viewer", SIGINT}),
                         [](const testing::TestParamInfo<StoppedCompiler>& info) {
                           std::string name = info.param.program;
                           name = name.substr(name.find('-') + 1);
                           return name + "_" + sigabbrev_np(info.param.signal);
                         });

TEST(CompilerLimit, AMacroBombFailsTheEffectWithTheLimitsMessage) {
  const TemporaryDirectory directory;
  std::ifstream shipped(kMedia / "Kelvorn.fx");
  const std::string effect =
      std::string(std::istreambuf_iterator<char>(shipped), {}) + MacroBomb();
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
