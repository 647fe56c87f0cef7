// Multisample counts from the display's configurations: EGL where SDL made an EGL context
// (offscreen, Wayland, KMS), GLX where it made a GLX one (X11). A configuration counts when
// it has at least the current one's colour, depth and stencil bits, renders OpenGL and
// draws to the same kind of surface.
#include "platform/framework/pixel_format_samples.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The current context's configuration serves as a pattern: its attributes are read, the display's
// configurations are matched against them, and the sample counts of the matches are gathered in a
// set, which sorts them and drops duplicates. EGL is asked first, then GLX. An empty optional
// means that the API has no usable current context and lets the next one try, whereas an empty set
// is an answer and ends the search. The count 1 is added at the end in either case.
std::vector<UINT> AscendingWithOne(std::set<UINT> counts) {
  counts.insert(1);
  return std::vector<UINT>(counts.begin(), counts.end());
}

// EGL

EGLint EglAttribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  // The value stays 0 if the query fails.
  EGLint value = 0;
  eglGetConfigAttrib(display, config, attribute, &value);
  return value;
}

std::vector<EGLConfig> EglConfigs(EGLDisplay display, const EGLint* wanted) {
  EGLint count = 0;
  // The first call has no array and only counts the matches; the second fills the array, which is
  // then cut to the number really written.
  if (eglChooseConfig(display, wanted, nullptr, 0, &count) != EGL_TRUE || count <= 0) return {};
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  configs.resize(static_cast<std::size_t>(std::max(count, 0)));
  return configs;
}

std::optional<std::set<UINT>> EglSampleCounts() {
  // This comes before the first EGL call, since libepoxy can resolve those only when the EGL
  // library can be loaded.
  if (!epoxy_has_egl()) return std::nullopt;
  const EGLContext context = eglGetCurrentContext();
  if (context == EGL_NO_CONTEXT) return std::nullopt;
  const EGLDisplay display = eglGetCurrentDisplay();
  EGLint id = 0;
  if (eglQueryContext(display, context, EGL_CONFIG_ID, &id) != EGL_TRUE) return std::nullopt;
  // Given a configuration id, EGL ignores the other criteria, so at most one configuration comes
  // back.
  const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
  const std::vector<EGLConfig> current = EglConfigs(display, byId);
  if (current.empty()) return std::nullopt;

  const auto of = [&](EGLint attribute) { return EglAttribute(display, current[0], attribute); };
  const EGLint drawables =
      of(EGL_SURFACE_TYPE) & (EGL_WINDOW_BIT | EGL_PBUFFER_BIT | EGL_PIXMAP_BIT);
  // The sizes are minimums, so 24 depth bits also match 32. The surface type must be given as
  // "don't care": left out, it defaults to window surfaces and would drop configurations that only
  // draw offscreen.
  const EGLint like[] = {EGL_RED_SIZE, of(EGL_RED_SIZE), EGL_GREEN_SIZE, of(EGL_GREEN_SIZE),
                         EGL_BLUE_SIZE, of(EGL_BLUE_SIZE), EGL_ALPHA_SIZE, of(EGL_ALPHA_SIZE),
                         EGL_DEPTH_SIZE, of(EGL_DEPTH_SIZE), EGL_STENCIL_SIZE, of(EGL_STENCIL_SIZE),
                         EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                         EGL_NONE};
  std::set<UINT> counts;
  for (const EGLConfig config : EglConfigs(display, like)) {
    // One shared surface kind is enough. EGL's own mask match would demand all the wanted bits,
    // which is why this test is made here.
    if ((EglAttribute(display, config, EGL_SURFACE_TYPE) & drawables) == 0) continue;
    // EGL reports 0 samples for a configuration without multisampling; it is counted as 1.
    counts.insert(static_cast<UINT>(std::max(EglAttribute(display, config, EGL_SAMPLES), 1)));
  }
  return counts;
}

// GLX

int GlxAttribute(Display* display, GLXFBConfig config, int attribute) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, attribute, &value);
  return value;
}

// The configurations that match wanted, freed with the list.
struct GlxConfigs {
  // The array belongs to this object and is released with XFree; copying is deleted because two
  // owners would free it twice.
  GLXFBConfig* configs = nullptr;
  int count = 0;

  GlxConfigs(Display* display, int screen, const int* wanted) {
    configs = glXChooseFBConfig(display, screen, wanted, &count);
    // With the count at 0 for a null array, users need to check only the count.
    if (configs == nullptr) count = 0;
  }
  ~GlxConfigs() {
    if (configs != nullptr) XFree(configs);
  }
  GlxConfigs(const GlxConfigs&) = delete;
  GlxConfigs& operator=(const GlxConfigs&) = delete;
};

std::optional<std::set<UINT>> GlxSampleCounts() {
  const GLXContext context = glXGetCurrentContext();
  Display* display = glXGetCurrentDisplay();
  if (context == nullptr || display == nullptr) return std::nullopt;
  int id = 0;
  int screen = 0;
  // The screen is needed as well as the id, because GLX lists configurations per screen.
  if (glXQueryContext(display, context, GLX_FBCONFIG_ID, &id) != Success ||
      glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) {
    return std::nullopt;
  }
  const int byId[] = {GLX_FBCONFIG_ID, id, None};
  const GlxConfigs current(display, screen, byId);
  if (current.count <= 0) return std::nullopt;

  const auto of = [&](int attribute) {
    return GlxAttribute(display, current.configs[0], attribute);
  };
  // The sizes are minimums here too, but double buffering must match exactly.
  const int like[] = {GLX_RED_SIZE, of(GLX_RED_SIZE), GLX_GREEN_SIZE, of(GLX_GREEN_SIZE),
                      GLX_BLUE_SIZE, of(GLX_BLUE_SIZE), GLX_ALPHA_SIZE, of(GLX_ALPHA_SIZE),
                      GLX_DEPTH_SIZE, of(GLX_DEPTH_SIZE), GLX_STENCIL_SIZE, of(GLX_STENCIL_SIZE),
                      GLX_DOUBLEBUFFER, of(GLX_DOUBLEBUFFER), GLX_RENDER_TYPE, GLX_RGBA_BIT,
                      GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, None};
  const GlxConfigs configs(display, screen, like);
  std::set<UINT> counts;
  for (int index = 0; index < configs.count; ++index) {
    const GLXFBConfig config = configs.configs[index];
    // The sample number matters only where there is a sample buffer; otherwise the configuration
    // counts as 1.
    const int samples = GlxAttribute(display, config, GLX_SAMPLE_BUFFERS) > 0
                            ? GlxAttribute(display, config, GLX_SAMPLES)
                            : 1;
    counts.insert(static_cast<UINT>(std::max(samples, 1)));
  }
  return counts;
}

}  // namespace

std::vector<UINT> SampleCountsLikeCurrentContext() {
  if (std::optional<std::set<UINT>> counts = EglSampleCounts()) return AscendingWithOne(*counts);
  if (std::optional<std::set<UINT>> counts = GlxSampleCounts()) return AscendingWithOne(*counts);
  return {1};
}
