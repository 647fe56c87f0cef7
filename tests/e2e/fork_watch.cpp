// Preloaded into the viewer by the start-up tests: notes each fork on stderr with the
// number of threads the process ran then; a child forked beside other threads may find a
// lock (the allocator's, stdio's) held for ever by a thread it does not have.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

int CountThreads() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count;
}

}  // namespace

extern "C" pid_t fork() {
  using Fork = pid_t (*)();
  static const auto realFork = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
  const int threads = CountThreads();
  std::fprintf(stderr, "fork-watch: a fork with %d threads running\n", threads);
  return realFork();
}
