// Preloaded into a program (LD_PRELOAD) to time its start-up the same way for every
// program: when its first SDL_GL_SwapWindow returns, the realtime clock in nanoseconds is
// written to the file that FIRST_PRESENT_CLOCK_FILE names. The program then goes on as usual.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapWindow = void (*)(SDL_Window*);

void WriteClock(const char* path) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(file);
  }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto realSwap = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static bool presented = false;
  realSwap(window);
  if (presented) return;
  presented = true;
  if (const char* path = std::getenv("FIRST_PRESENT_CLOCK_FILE")) WriteClock(path);
}
