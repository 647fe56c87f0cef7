// An OpenGL 3.3 core context with no window and no X server: EGL on Mesa's surfaceless
// platform, optionally with a pbuffer standing in for a window's framebuffer 0.
#pragma once

#include <memory>

class EglOffscreenContext {
 public:
  // Asks for Mesa's software renderer unless the environment already chooses a driver,
  // creates the context and makes it current. With a size, a pbuffer of that size is the
  // context's framebuffer 0 (as a window's would be, with depth and stencil); without, the
  // context has no framebuffer 0 where EGL allows it. Null after saying why on stderr.
  static std::unique_ptr<EglOffscreenContext> Create(unsigned windowWidth = 0,
                                                     unsigned windowHeight = 0);

  // Releases the context from this thread and destroys it.
  ~EglOffscreenContext();

  EglOffscreenContext(const EglOffscreenContext&) = delete;
  EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

  // Makes the context current on this thread again; false after saying why.
  bool MakeCurrent();

 private:
  struct Handles;
  explicit EglOffscreenContext(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};
