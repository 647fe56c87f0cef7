// Preloaded into the viewer by the clean-up test: at start, forks a child that outlives its
// parent unless it is killed (it ignores SIGTERM and SIGHUP and just waits), as a library's
// helper might, and writes the child's process id to the file STRAY_CHILD_PID_FILE names.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void StartStrayChild() {
  const char* pidFile = std::getenv("STRAY_CHILD_PID_FILE");
  if (pidFile == nullptr) return;
  unsetenv("LD_PRELOAD");  // the viewer's own helpers start without it
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGTERM, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    for (;;) pause();
  }
  if (FILE* file = std::fopen(pidFile, "w")) {
    std::fprintf(file, "%d\n", static_cast<int>(child));
    std::fclose(file);
  }
}

}  // namespace
