// Context creation with the attributes every device needs: 3.3 core, double buffered,
// 24-bit depth with 8-bit stencil (the D3D10 depth-stencil view of the back buffer).
#include "platform/framework/gl_context.h"

#include <epoxy/gl.h>

#include <cstdio>

// SDL reads these attributes when a window is made and again when its context is, so
// SetGlAttributes must also run before the window is created, with the same sample count.
// CreateGlContext sets them once more, and deletes a context that cannot be made current, so the
// caller gets either a current context or null. DriverTypeOfRenderer then sorts a renderer name,
// such as the one CurrentRendererName reads, by substring.
void SetGlAttributes(UINT sampleCount) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Counts 0 and 1 both ask for no multisample buffer; 4 asks for one buffer with 4 samples.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, sampleCount > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, sampleCount > 1 ? static_cast<int>(sampleCount) : 0);
}

SDL_GLContext CreateGlContext(SDL_Window* window, UINT sampleCount) {
  SetGlAttributes(sampleCount);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    std::fprintf(stderr, "creating an OpenGL 3.3 core context: SDL_GL_CreateContext failed: %s\n",
                 SDL_GetError());
    return nullptr;
  }
  if (!MakeGlContextCurrent(window, context)) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  return context;
}

bool MakeGlContextCurrent(SDL_Window* window, SDL_GLContext context) {
  if (SDL_GL_MakeCurrent(window, context) == 0) return true;
  std::fprintf(stderr, "making the OpenGL context current: SDL_GL_MakeCurrent failed: %s\n",
               SDL_GetError());
  return false;
}

std::string CurrentRendererName() {
  // A null from glGetString becomes an empty string, because a std::string must not be built from
  // a null pointer.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name == nullptr ? std::string() : std::string(name);
}

D3D10_DRIVER_TYPE DriverTypeOfRenderer(const std::string& rendererName) {
  // The match is case-sensitive, and a name that contains none of these, an empty one included,
  // counts as hardware.
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (rendererName.find(software) != std::string::npos) return D3D10_DRIVER_TYPE_WARP;
  }
  return D3D10_DRIVER_TYPE_HARDWARE;
}
