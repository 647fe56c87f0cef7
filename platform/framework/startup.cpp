// DXUTInit: locale, switches, SDL's video, and the slow one-time preparations of the
// helpers the first device needs, started in the background; DXUTSetCursorSettings.
#include <cerrno>
#include <clocale>
#include <cstdio>

#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/font/font_face_match.h"
#include "platform/framework/core/switch_sources.h"
#include "platform/framework/framework_data.h"
#include "platform/framework/video_driver.h"

namespace {

// The user's locale makes SDL write window titles as UTF-8; numbers stay in the C form,
// so that parsing and printing of numbers does not change with the user's language.
void SetLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

// SDL's video start may fork (D-Bus autolaunches a session bus where there is none): a
// child forked beside other threads may find a lock held for ever, so it runs before any
// worker thread of ours.
HRESULT StartVideo() {
  switch (StartVideoDriver()) {
    case VideoStart::kStarted:
      return S_OK;
    case VideoStart::kNoDisplay:
      std::fprintf(stderr,
                   "%s: no display found; name one with DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)\n",
                   program_invocation_short_name);
      return E_FAIL;
    case VideoStart::kFailed:
      break;
  }
  std::fprintf(stderr, "DXUTInit: SDL_InitSubSystem(SDL_INIT_VIDEO) failed: %s\n", SDL_GetError());
  return E_FAIL;
}

// Loaded once for the process: SDL would otherwise unload and load the GL driver again
// whenever no GL window is left (after the enumeration's probes, or when the window is
// replaced), which costs a large part of a second each time.
void LoadGlDriver() {
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    std::fprintf(stderr, "DXUTInit: SDL_GL_LoadLibrary failed: %s\n", SDL_GetError());
  }
}

}  // namespace

HRESULT DXUTInit(bool parseCommandLine, bool showMsgBoxOnError, const WCHAR* extraCommandLine,
                 bool /*threadSafe*/) {
  FrameworkData& framework = Framework();
  if (framework.initialised) return S_FALSE;
  SetLocale();
  ReadFrameworkSwitches(parseCommandLine, extraCommandLine, &framework.switches);
  framework.showErrorBoxes = showMsgBoxOnError && !framework.switches.noErrorMessageBoxes;
  framework.timer.SetConstantFrameTime(framework.switches.constantFrameTime);
  framework.initialised = true;
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses also counts
  const bool videoStartedBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!videoStartedBefore && FAILED(StartVideo())) return E_FAIL;
  // The first device's effects and fonts need these; they start while the GL driver loads.
  fx::StartHlslCompiler();
  StartFontMatching();
  if (!videoStartedBefore) LoadGlDriver();
  framework.videoStarted = true;
  return S_OK;
}

void DXUTSetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen) {
  FrameworkData& framework = Framework();
  framework.showCursorWhenFullScreen = showCursorWhenFullScreen;
  framework.clipCursorWhenFullScreen = clipCursorWhenFullScreen;
  ApplyCursorSettings();
}
