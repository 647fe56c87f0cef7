// The canvas, the page's title and full screen through small pieces of page script.
#include "platform/framework/web/canvas.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace {

// Reaches the page through short synchronous scripts and emscripten's HTML5 calls, with C++
// functions around them for the rest of the framework. The scripts look the canvas up by its id at
// each call, so they find the new element after ReplaceCanvasElement without any state kept here.
// CreateCanvasContext makes its context current, and MaxCanvasSamples and CanvasRenderer ask
// whichever context is current.
EM_JS(void, SetTitleOfPage, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, SetSizeOfCanvas, (int width, int height), {
  const canvas = document.getElementById('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  const fullScreen = Module.orbitalFullScreen;
  const windowed = !(fullScreen && fullScreen.wanted);
  if (windowed && Module.orbitalCanvasSized) Module.orbitalCanvasSized(width, height);
});

EM_JS(int, InnerWidth, (), { return window.innerWidth; });
EM_JS(int, InnerHeight, (), { return window.innerHeight; });
EM_JS(int, ScreenWidth, (), { return window.screen.width; });
EM_JS(int, ScreenHeight, (), { return window.screen.height; });

// A copy of the canvas in its place: a canvas that had a context cannot take other
// attributes. The page's listeners on it are moved by the page (orbitalCanvasReplaced).
EM_JS(void, ReplaceCanvasElement, (), {
  const old = document.getElementById('canvas');
  const fresh = old.cloneNode(false);
  old.replaceWith(fresh);
  Module.canvas = fresh;
  if (Module.orbitalCanvasReplaced) Module.orbitalCanvasReplaced(fresh);
});

// The browser grants full screen some frames after the request, or refuses it. Until then
// the page counts as full screen, so the frames in between do not take it for full screen
// left by the user; a leave asked for meanwhile leaves once the request is granted.
EM_JS(int, RequestFullScreenOfCanvas, (), {
  const canvas = document.getElementById('canvas');
  if (!canvas.requestFullscreen) return 0;
  const fullScreen = Module.orbitalFullScreen = {wanted: true, pending: true};
  canvas.requestFullscreen()
      .then(() => { if (!fullScreen.wanted) document.exitFullscreen().catch(() => {}); },
            (error) => console.warn('full screen refused: ' + error.message))
      .finally(() => { fullScreen.pending = false; });
  return 1;
});

EM_JS(void, ExitFullScreenOfPage, (), {
  if (Module.orbitalFullScreen) Module.orbitalFullScreen.wanted = false;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
});

EM_JS(int, PageIsFullScreen, (), {
  const fullScreen = Module.orbitalFullScreen;
  return document.fullscreenElement || (fullScreen && fullScreen.pending && fullScreen.wanted) ? 1 : 0;
});

}  // namespace

void SetPageTitle(const std::string& title) { SetTitleOfPage(title.c_str()); }

void SetCanvasSize(int width, int height) { SetSizeOfCanvas(width, height); }

void CanvasSize(int* width, int* height) {
  emscripten_get_canvas_element_size(kCanvasTarget, width, height);
}

void ViewportSize(int* width, int* height) {
  *width = InnerWidth();
  *height = InnerHeight();
}

void ScreenSize(int* width, int* height) {
  *width = ScreenWidth();
  *height = ScreenHeight();
}

bool RequestFullScreen() { return RequestFullScreenOfCanvas() != 0; }
void ExitFullScreen() { ExitFullScreenOfPage(); }
bool IsFullScreen() { return PageIsFullScreen() != 0; }

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateCanvasContext(UINT sampleCount, bool replaceCanvas) {
  if (replaceCanvas) ReplaceCanvasElement();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = true;
  attributes.antialias = sampleCount > 1;
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  // Each extension enabled costs a round trip to the GPU process; the device asks for its own.
  attributes.enableExtensionsByDefault = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvasTarget, &attributes);
  if (context <= 0) {
    std::fprintf(stderr, "CreateDevice: the browser offers no WebGL 2 context (%d)\n",
                 static_cast<int>(context));
    return 0;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    return 0;
  }
  emscripten_webgl_enable_extension(context, "EXT_texture_filter_anisotropic");
  return context;
}

UINT MaxCanvasSamples() {
  // The starting value is the answer when the query writes nothing.
  GLint samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  return samples > 1 ? static_cast<UINT>(samples) : 1;
}

std::string CanvasRenderer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A std::string must not be built from a null pointer, hence the test.
  return renderer != nullptr ? renderer : "";
}
