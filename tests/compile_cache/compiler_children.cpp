// CompilerChildrenOf: the processes whose parent is the one given and whose name is the
// compiler's (cut to the kernel's 15 characters).
#include "tests/compile_cache/compiler_children.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <string>

std::set<pid_t> CompilerChildrenOf(pid_t parent) {
  std::set<pid_t> children;
  DIR* processes = opendir("/proc");
  while (dirent* entry = processes != nullptr ? readdir(processes) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, name, state;
    pid_t parentOfIt = 0;
    if (stat >> ignored >> name >> state >> parentOfIt && parentOfIt == parent &&
        name == "(orbital-hlsl-co)")
      children.insert(pid);
  }
  if (processes != nullptr) closedir(processes);
  return children;
}
