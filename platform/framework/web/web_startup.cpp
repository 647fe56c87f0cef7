// DXUTInit, DXUTCreateWindow, DXUTSetCursorSettings and DXUTShutdown in the browser: the
// switches, the page's title as the window's caption, the canvas's input.
#include <clocale>
#include <cstdint>

#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/font/font_face_match.h"
#include "platform/framework/core/switch_sources.h"
#include "platform/framework/web/canvas.h"
#include "platform/framework/web/canvas_events.h"
#include "platform/framework/web/web_framework.h"
#include "platform/win32/utf16.h"

namespace {

// The one window's handle: any value the viewer can compare; nothing dereferences it.
HWND const kCanvasWindow = reinterpret_cast<HWND>(std::uintptr_t{1});

}  // namespace

HRESULT DXUTInit(bool parseCommandLine, bool showMsgBoxOnError, const WCHAR* extraCommandLine,
                 bool /*threadSafe*/) {
  WebFramework& framework = Framework();
  if (framework.initialised) return S_FALSE;
  std::setlocale(LC_ALL, "C.UTF-8");
  ReadFrameworkSwitches(parseCommandLine, extraCommandLine, &framework.switches);
  framework.showErrorBoxes = showMsgBoxOnError && !framework.switches.noErrorMessageBoxes;
  framework.timer.SetConstantFrameTime(framework.switches.constantFrameTime);
  framework.initialised = true;
  fx::StartHlslCompiler();
  StartFontMatching();
  return S_OK;
}

// The page's cursor is the browser's; full screen shows it as the browser does.
void DXUTSetCursorSettings(bool, bool) {}

HRESULT DXUTCreateWindow(const WCHAR* windowTitle) {
  WebFramework& framework = Framework();
  if (framework.window != nullptr) return S_FALSE;
  framework.windowTitle = windowTitle != nullptr ? windowTitle : u"";
  SetPageTitle(Utf16ToUtf8(framework.windowTitle));
  ListenToPage();
  framework.window = kCanvasWindow;
  return S_OK;
}

void DXUTShutdown() {
  WebFramework& framework = Framework();
  DestroyDevice();
  framework.window = nullptr;
}
