// Preloaded into a program (LD_PRELOAD) to time it the same way as any other: it notes the
// realtime clock whenever an SDL_GL_SwapWindow returns and, when the program ends, writes
// to the file that PRESENT_CLOCK_FILE names two numbers in nanoseconds: the clock at the
// end of the first present, and the median time between presents after the first ten
// (the steady frame time, which a burst of load on a shared machine hardly moves).
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using SwapWindow = void (*)(SDL_Window*);

constexpr std::size_t kWarmUpFrames = 10;

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Presents {
  Presents() { times.reserve(1 << 16); }
  ~Presents() {
    const char* path = std::getenv("PRESENT_CLOCK_FILE");
    if (path == nullptr || times.empty()) return;
    std::vector<std::int64_t> intervals;
    for (std::size_t i = kWarmUpFrames + 1; i < times.size(); ++i) {
      intervals.push_back(times[i] - times[i - 1]);
    }
    std::int64_t median = 0;
    if (!intervals.empty()) {
      const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
      std::nth_element(intervals.begin(), middle, intervals.end());
      median = *middle;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
      std::fprintf(file, "%lld %lld\n", static_cast<long long>(times.front()),
                   static_cast<long long>(median));
      std::fclose(file);
    }
  }
  std::vector<std::int64_t> times;
};

Presents presents;

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto realSwap = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  realSwap(window);
  presents.times.push_back(Now());
}
