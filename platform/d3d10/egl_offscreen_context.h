// An OpenGL 3.3 core context with no window and no X server: EGL on Mesa's surfaceless
// platform (a 1 x 1 pbuffer where surfaceless contexts are missing).
#pragma once

#include <memory>

class EglOffscreenContext {
 public:
  // Asks for Mesa's software renderer unless the environment already chooses a driver,
  // creates the context and makes it current. Null after saying why on stderr.
  static std::unique_ptr<EglOffscreenContext> Create();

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
