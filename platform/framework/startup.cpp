// DXUTInit: locale, switches, SDL's video, and the slow one-time preparations of the
// helpers the first device needs, started in the background; DXUTSetCursorSettings.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/font/font_face_match.h"
#include "platform/framework/framework_data.h"
#include "platform/framework/process_arguments.h"
#include "platform/win32/utf16.h"

namespace {

// The user's locale makes SDL write window titles as UTF-8; numbers stay in the C form,
// so that parsing and printing of numbers does not change with the user's language.
void SetLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

void ReadSwitches(FrameworkData& framework, bool parseCommandLine, const WCHAR* extraCommandLine) {
  if (parseCommandLine) {
    if (const char* environment = std::getenv("ORBITAL_VIEWER_SWITCHES")) {
      ParseSwitches(SplitAtBlanks(environment), &framework.switches);
    }
    ParseSwitches(ProcessArguments(), &framework.switches);
  }
  if (extraCommandLine != nullptr) {
    ParseSwitches(SplitAtBlanks(Utf16ToUtf8(extraCommandLine)), &framework.switches);
  }
}

HRESULT StartVideo(FrameworkData& framework) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses also counts
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    framework.videoStarted = true;
    return S_OK;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "DXUTInit: SDL_InitSubSystem(SDL_INIT_VIDEO) failed: %s\n", SDL_GetError());
    return E_FAIL;
  }
  // Loaded once for the process: SDL would otherwise unload and load the GL driver again
  // whenever no GL window is left (after the enumeration's probes, or when the window is
  // replaced), which costs a large part of a second each time.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    std::fprintf(stderr, "DXUTInit: SDL_GL_LoadLibrary failed: %s\n", SDL_GetError());
  }
  framework.videoStarted = true;
  return S_OK;
}

}  // namespace

HRESULT DXUTInit(bool parseCommandLine, bool showMsgBoxOnError, const WCHAR* extraCommandLine,
                 bool /*threadSafe*/) {
  FrameworkData& framework = Framework();
  if (framework.initialised) return S_FALSE;
  SetLocale();
  ReadSwitches(framework, parseCommandLine, extraCommandLine);
  framework.showErrorBoxes = showMsgBoxOnError && !framework.switches.noErrorMessageBoxes;
  framework.timer.SetConstantFrameTime(framework.switches.constantFrameTime);
  framework.initialised = true;
  // The first device's effects and fonts need these; they start while SDL and the driver
  // load.
  fx::StartHlslCompiler();
  StartFontMatching();
  return StartVideo(framework);
}

void DXUTSetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen) {
  FrameworkData& framework = Framework();
  framework.showCursorWhenFullScreen = showCursorWhenFullScreen;
  framework.clipCursorWhenFullScreen = clipCursorWhenFullScreen;
  ApplyCursorSettings();
}
