// Creating a headless GL context through EGL (libepoxy), preferring Mesa's llvmpipe.
#include "platform/d3d10/egl_offscreen_context.h"

#include <epoxy/egl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Returns false so that a failing step can print and give up in one statement. eglGetError hands
// back the thread's last error and resets it, so this has to run straight after the call that
// failed, with no other EGL call in between.
bool Report(const char* what) {
  std::fprintf(stderr, "headless device: %s failed (EGL error 0x%04x)\n", what, eglGetError());
  return false;
}

// Runs before the display is opened because Mesa reads these variables while it picks and loads a
// driver. Values already in the environment win.
void PreferSoftwareRenderer() {
  constexpr int kKeepExisting = 0;
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", kKeepExisting);
  setenv("GALLIUM_DRIVER", "llvmpipe", kKeepExisting);
}

// Asking with EGL_NO_DISPLAY queries the client extensions, which is possible before any display
// exists. Either branch gives EGL_NO_DISPLAY on failure, which open() checks.
EGLDisplay OpenDisplay() {
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

bool ChooseConfig(EGLDisplay display, EGLConfig* config) {
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                               EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                               EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                               EGL_STENCIL_SIZE, 8, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, config, 1, &count)) return Report("eglChooseConfig");
  // eglChooseConfig also succeeds when nothing matches, leaving config unset, so the count needs
  // its own check.
  if (count == 0) {
    std::fprintf(stderr, "headless device: no EGL config renders OpenGL to a pbuffer\n");
    return false;
  }
  return true;
}

EGLContext CreateCoreContext(EGLDisplay display, EGLConfig config) {
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  return eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
}

}  // namespace

// Owns the EGL objects. open() fills the members one by one, and the destructor releases only
// those that were made, so a failure halfway needs no clean-up of its own.
struct EglOffscreenContext::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;  // a stand-in window, or where surfaceless is missing

  ~Handles() {
    if (display == EGL_NO_DISPLAY) return;
    // Unbinding comes first: EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglReleaseThread();
  }

  bool open(EGLint windowWidth, EGLint windowHeight) {
    display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) return Report("eglGetPlatformDisplay");
    // Never terminated: a display is shared by every EGL user in the process (SDL, other
    // headless devices), and initialising it again is harmless.
    if (!eglInitialize(display, nullptr, nullptr)) return Report("eglInitialize");
    // eglCreateContext makes a context for the API bound to the thread, which is OpenGL ES by
    // default, so this must come before CreateCoreContext.
    if (!eglBindAPI(EGL_OPENGL_API)) return Report("eglBindAPI(EGL_OPENGL_API)");
    EGLConfig config = nullptr;
    if (!ChooseConfig(display, &config)) return false;
    context = CreateCoreContext(display, config);
    if (context == EGL_NO_CONTEXT) return Report("eglCreateContext (OpenGL 3.3 core)");
    // A request for 640x480 gets a pbuffer of that size. With 0x0 there is no surface if the
    // context can do without one, otherwise a 1x1 pbuffer that merely gives eglMakeCurrent
    // something to bind.
    if (windowWidth > 0 || !epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
      const EGLint size[] = {EGL_WIDTH, std::max(windowWidth, 1), EGL_HEIGHT,
                             std::max(windowHeight, 1), EGL_NONE};
      surface = eglCreatePbufferSurface(display, config, size);
      if (surface == EGL_NO_SURFACE) return Report("eglCreatePbufferSurface");
    }
    return makeCurrent();
  }

  bool makeCurrent() {
    if (!eglMakeCurrent(display, surface, surface, context)) return Report("eglMakeCurrent");
    return true;
  }
};

EglOffscreenContext::EglOffscreenContext(std::unique_ptr<Handles> handles)
    : handles_(std::move(handles)) {}

EglOffscreenContext::~EglOffscreenContext() = default;

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(unsigned windowWidth,
                                                                 unsigned windowHeight) {
  PreferSoftwareRenderer();
  auto handles = std::make_unique<Handles>();
  // On failure the handles go out of scope here, which destroys whatever open() had created.
  if (!handles->open(static_cast<EGLint>(windowWidth), static_cast<EGLint>(windowHeight))) {
    return nullptr;
  }
  return std::unique_ptr<EglOffscreenContext>(new EglOffscreenContext(std::move(handles)));
}

bool EglOffscreenContext::MakeCurrent() { return handles_->makeCurrent(); }
