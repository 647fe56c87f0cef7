// The compiler process takes nothing of its client but its socket and the standard
// streams: a descriptor the client holds open while the compiler starts (here a pipe, as
// another thread's child process would leave one) does not live on in the compiler.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "platform/d3dx10/effect/shader_compiler.h"

namespace fx {
namespace {

std::set<pid_t> CompilerChildren() {
  std::set<pid_t> children;
  DIR* processes = opendir("/proc");
  while (dirent* entry = processes != nullptr ? readdir(processes) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, name, state;
    pid_t parent = 0;
    if (stat >> ignored >> name >> state >> parent && parent == getpid() &&
        name == "(orbital-hlsl-co)") {
      children.insert(pid);
    }
  }
  if (processes != nullptr) closedir(processes);
  return children;
}

std::set<int> DescriptorsOf(pid_t pid) {
  std::set<int> descriptors;
  DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  while (dirent* entry = folder != nullptr ? readdir(folder) : nullptr) {
    if (entry->d_name[0] != '.') descriptors.insert(std::atoi(entry->d_name));
  }
  if (folder != nullptr) closedir(folder);
  return descriptors;
}

// A source no compile cache holds, so that it reaches the compiler.
std::string FreshSource() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return "// " + std::to_string(getpid()) + " " + std::to_string(now) +
         "\nfloat4 PS() : SV_Target { return float4(1, 0, 0, 1); }\n";
}

bool Compiles(const std::string& source) {
  return CompileHlsl({source, "fresh.fx", "PS", ShaderStage::Pixel, ""}).succeeded;
}

TEST(CompilerProcess, KeepsNoDescriptorOfItsClientButItsSocket) {
  // The running compiler is ended, so that a compile starts one while the pipe is open.
  ASSERT_TRUE(Compiles(FreshSource()));
  for (const pid_t running : CompilerChildren()) kill(running, SIGKILL);
  EXPECT_FALSE(Compiles(FreshSource())) << "the compile meets the ended process";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);  // without O_CLOEXEC, as a fork-and-exec caller makes it
  const bool compiled = Compiles(FreshSource());
  const std::set<pid_t> started = CompilerChildren();
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  ASSERT_TRUE(compiled);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_THAT(DescriptorsOf(*started.begin()), testing::ElementsAre(0, 1, 2, 3));
}

}  // namespace
}  // namespace fx
