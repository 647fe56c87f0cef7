// Preloaded into the viewer by the window tests that watch a still cloud: counts the frames
// it presents, in the file PRESENT_COUNT_FILE names, so that a test can tell a cloud that
// stands still in a running viewer from a viewer that has stopped drawing.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto realSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static const int file = [] {
    const char* path = std::getenv("PRESENT_COUNT_FILE");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }();
  static unsigned long long presents = 0;
  realSwap(window);
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%20llu\n", ++presents);
  if (file >= 0) pwrite(file, text, static_cast<std::size_t>(length), 0);
}
