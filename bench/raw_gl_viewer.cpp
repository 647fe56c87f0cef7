// The raw-GL counterpart of the viewer, for side-by-side start-up and frame costs: an SDL
// window with a GL 3.3 core context of the viewer's pixel format, the point file read with
// strtof, the effect's GLSL compiled in at build time, and FRAMES frames presented with
// vertical sync off.
//   raw_gl_viewer FRAMES POINT_FILE
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/kelvorn_compiled.h"
#include "bench/raw_gl_frame.h"
#include "bench/strtof_points.h"
#include "platform/framework/gl_context.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "raw_gl_viewer: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_gl_viewer FRAMES POINT_FILE\n");
    return 2;
  }
  const int frames = std::atoi(argv[1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
  // The viewer's context and pixel format, so that both fill and clear the same buffers.
  SetGlAttributes(1);
  SDL_Window* window = SDL_CreateWindow("raw_gl_viewer", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 640, 480, SDL_WINDOW_OPENGL);
  if (window == nullptr) return Fail("SDL_CreateWindow");
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return Fail("SDL_GL_CreateContext");
  SDL_GL_SetSwapInterval(0);
  if (epoxy_has_gl_extension("GL_ARB_clip_control")) glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);

  int status = 0;
  {
    RawGlFrame frame;
    std::string error;
    if (!frame.Create(CompiledKelvorn(), ReadPointsWithStrtof(argv[2]), error)) {
      std::fprintf(stderr, "raw_gl_viewer: %s\n", error.c_str());
      status = 1;
    }
    for (int i = 0; i < frames && status == 0; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) {
      }
      glClearColor(0, 0, 0, 1);
      glClearDepth(1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      frame.Draw(ValuesOfFrame(i));
      SDL_GL_SwapWindow(window);
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
