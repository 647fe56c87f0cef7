// The compiler process and its client: the process takes nothing of its client but its
// socket and the standard streams; an answer that is not what a compiler sends, a process
// that crashes, stops or goes over its limits fails that compile with a message saying so
// and the next compile gets a new process; a runaway source stops at the memory or the time
// limit; without the compiler program every compile says where it was looked for.
#include "platform/d3dx10/effect/compiler_process.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "tests/compile_cache/compiler_children.h"
#include "tests/compile_cache/macro_bomb.h"

namespace fx {
namespace {

using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

std::set<int> DescriptorsOf(pid_t pid) {
  std::set<int> descriptors;
  DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  while (dirent* entry = folder != nullptr ? readdir(folder) : nullptr) {
    if (entry->d_name[0] != '.') descriptors.insert(std::atoi(entry->d_name));
  }
  if (folder != nullptr) closedir(folder);
  return descriptors;
}

bool IsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A source no compile cache holds, so that it reaches the compiler.
std::string FreshSource() {
  const auto now = Clock::now().time_since_epoch().count();
  return "// " + std::to_string(getpid()) + " " + std::to_string(now) +
         "\nfloat4 PS() : SV_Target { return float4(1, 0, 0, 1); }\n";
}

bool Compiles(const std::string& source) {
  return CompileHlsl({source, "fresh.fx", "PS", ShaderStage::Pixel, ""}).succeeded;
}

// The first message of a compile, or what it compiled.
std::string Outcome(const CompiledShader& compiled) {
  if (compiled.succeeded) return "compiled";
  return compiled.messages.empty() ? "failed without a message" : compiled.messages[0].text;
}

// One compile of a small pixel shader through process.
CompiledShader CompileThrough(CompilerProcess& process) {
  static const std::string source = "float4 PS() : SV_Target { return float4(1, 0, 0, 1); }\n";
  const ShaderCompileRequest request{source, "small.fx", "PS", ShaderStage::Pixel, ""};
  return process.Compile(request, RequestBytes(request));
}

TEST(CompilerProcess, KeepsNoDescriptorOfItsClientButItsSocket) {
  // The running compiler is ended, so that a compile starts one while the pipe is open.
  ASSERT_TRUE(Compiles(FreshSource()));
  for (const pid_t running : CompilerChildrenOf(getpid())) kill(running, SIGKILL);
  EXPECT_FALSE(Compiles(FreshSource())) << "the compile meets the ended process";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);  // without O_CLOEXEC, as a fork-and-exec caller makes it
  const bool compiled = Compiles(FreshSource());
  const std::set<pid_t> started = CompilerChildrenOf(getpid());
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  ASSERT_TRUE(compiled);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_THAT(DescriptorsOf(*started.begin()), testing::ElementsAre(0, 1, 2, 3));
}

struct HostileAnswer {
  const char* answer;  // what the fake compiler does (fake_hlsl_compiler.cpp)
  const char* message;
  bool compilerEnded;
};

void PrintTo(const HostileAnswer& answer, std::ostream* out) { *out << answer.answer; }

class HostileAnswerTest : public testing::TestWithParam<HostileAnswer> {
 protected:
  void TearDown() override { unsetenv("ORBITAL_FAKE_ANSWER"); }
};

// The fake compiler's first process answers as the case says; the one started after it
// answers well, which shows the program went on.
TEST_P(HostileAnswerTest, FailsTheCompileWithItsMessageAndTheNextCompileWorks) {
  CompilerProcess process(FAKE_HLSL_COMPILER, {.deadline = std::chrono::milliseconds(500)});
  setenv("ORBITAL_FAKE_ANSWER", GetParam().answer, 1);
  ASSERT_TRUE(process.Start());
  unsetenv("ORBITAL_FAKE_ANSWER");
  const pid_t first = process.Pid();
  const Clock::time_point start = Clock::now();
  const CompiledShader compiled = CompileThrough(process);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(compiled.succeeded);
  EXPECT_EQ(Outcome(compiled), GetParam().message);
  EXPECT_EQ(compiled.compilerEnded, GetParam().compilerEnded);
  if (GetParam().compilerEnded) {
    EXPECT_EQ(process.Pid(), -1);
    EXPECT_TRUE(IsGone(first)) << "the ended compiler was not reaped";
  }
  if (process.Pid() >= 0) {
    kill(process.Pid(), SIGKILL);
    EXPECT_TRUE(CompileThrough(process).compilerEnded) << "the compile meets the killed process";
  }
  EXPECT_EQ(Outcome(CompileThrough(process)), "compiled");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileAnswerTest,
    testing::Values(
        HostileAnswer{"huge-length", "the HLSL compiler's answer cannot be read", true},
        HostileAnswer{"extra-bytes", "the HLSL compiler's answer cannot be read", true},
        HostileAnswer{"garbage", "the HLSL compiler's answer cannot be read", true},
        HostileAnswer{"bad-member",
                      "the compiled shader cannot be used: variable 'tint' of constant buffer "
                      "$Global lies outside it",
                      false},
        HostileAnswer{"nul-glsl",
                      "the compiled shader cannot be used: GLSL that holds other bytes than text",
                      false},
        HostileAnswer{"close", "the HLSL compiler ended on this source without a result", true},
        HostileAnswer{"exit-3", "the HLSL compiler went over its memory limit on this source", true},
        HostileAnswer{"crash", "the HLSL compiler crashed on this source (Aborted)", true},
        HostileAnswer{"silence",
                      "the HLSL compiler went over its time limit (500 ms) on this source", true}),
    [](const testing::TestParamInfo<HostileAnswer>& info) {
      std::string name = info.param.answer;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// A stopped compiler never answers: the wait ends at the deadline, the stopped process is
// ended with it, and the next compile starts a new one.
TEST(CompilerProcess, AStoppedCompilerFailsTheCompileAtTheDeadline) {
  CompilerProcess process(ORBITAL_HLSL_COMPILER, {.deadline = std::chrono::seconds(1)});
  ASSERT_TRUE(process.Start());
  const pid_t stopped = process.Pid();
  ASSERT_EQ(kill(stopped, SIGSTOP), 0);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Outcome(CompileThrough(process)),
            "the HLSL compiler went over its time limit (1 s) on this source");
  const Clock::duration waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::seconds(1));
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_TRUE(IsGone(stopped));
  EXPECT_EQ(Outcome(CompileThrough(process)), "compiled");
  EXPECT_NE(process.Pid(), stopped);
}

// The compile fails at a limit, the program's memory untouched.
TEST(CompilerProcess, AMacroBombStopsAtTheMemoryOrTheTimeLimit) {
  const std::string source = MacroBomb(FreshSource());
  const Clock::time_point start = Clock::now();
  const CompiledShader compiled = CompileHlsl({source, "bomb.fx", "PS", ShaderStage::Pixel, ""});
  EXPECT_LT(Clock::now() - start, CompilerLimits{}.deadline + std::chrono::seconds(5));
  EXPECT_THAT(Outcome(compiled),
              testing::AnyOf("the HLSL compiler went over its memory limit (1024 MB) on this source",
                             "the HLSL compiler went over its time limit (10 s) on this source"));
  EXPECT_TRUE(compiled.compilerEnded);
  EXPECT_TRUE(Compiles(FreshSource())) << "the compile after it";
}

// A client that does not watch the memory (as one stopped or killed would not): the
// compiler's own limit of 2 GB beyond its start ends the bomb. Under AddressSanitizer its
// allocator reports the failed mapping and ends the process itself.
TEST(CompilerProcess, TheCompilerLimitsItsOwnMemory) {
  CompilerProcess process(ORBITAL_HLSL_COMPILER, {.memoryBytes = std::size_t{1} << 40,
                                                  .deadline = std::chrono::seconds(60)});
  const std::string source = MacroBomb(FreshSource());
  const ShaderCompileRequest request{source, "bomb.fx", "PS", ShaderStage::Pixel, ""};
  const Clock::time_point start = Clock::now();
  const CompiledShader compiled = process.Compile(request, RequestBytes(request));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(compiled.compilerEnded);
#ifdef __SANITIZE_ADDRESS__
  EXPECT_EQ(Outcome(compiled), "the HLSL compiler ended on this source without a result");
#else
  EXPECT_EQ(Outcome(compiled), "the HLSL compiler went over its memory limit on this source");
#endif
}

TEST(CompilerProcess, WithoutTheCompilerProgramEveryCompileSaysWhereItWasLookedFor) {
  CompilerProcess process("/no/such/folder/orbital-hlsl-compiler", {});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Outcome(CompileThrough(process)),
              "the HLSL compiler cannot be started: /no/such/folder/orbital-hlsl-compiler: No "
              "such file or directory; it must sit beside this program");
  }
}

}  // namespace
}  // namespace fx
