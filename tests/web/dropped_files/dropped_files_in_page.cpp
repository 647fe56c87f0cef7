// orbital-web-dropped-files: the page's framework with its window and device and none of
// the viewer, for the browser test of drops (dropped_files_test.js). The command line says
// what the program does with DragAcceptFiles: "accept" calls it with TRUE, "refuse" with
// FALSE, and with nothing else it is never called. The page reads each message the message
// callback received in Module.messages and the frames the loop made in Module.framesMade.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "platform/framework/framework.h"
#include "platform/framework/win_main.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/window_messages.h"
#include "tests/support/dropped_paths.h"

namespace {

// droppedPaths: a WM_DROPFILES message's paths, each ended by a newline.
EM_JS(void, TellPageTheMessage, (UINT message, const char* droppedPaths), {
  Module.messages.push({message, paths: UTF8ToString(droppedPaths).split('\n').slice(0, -1)});
});

EM_JS(void, TellPageTheFrame, (), { Module.framesMade += 1; });

LRESULT RecordMessage(HWND, UINT message, WPARAM wParam, LPARAM, bool*, void*) {
  std::string droppedPaths;
  if (message == WM_DROPFILES) {
    for (const std::string& path : DroppedPaths(reinterpret_cast<HDROP>(wParam))) {
      droppedPaths += path + '\n';
    }
  }
  TellPageTheMessage(message, droppedPaths.c_str());
  return 0;
}

void CountFrame(double, float, void*) { TellPageTheFrame(); }

}  // namespace

int wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  DXUTSetCallbackMsgProc(RecordMessage);
  DXUTSetCallbackFrameMove(CountFrame);
  if (FAILED(DXUTInit(false, false))) return 1;
  if (FAILED(DXUTCreateWindow(u"orbital-web-dropped-files"))) return 1;
  if (FAILED(DXUTCreateDevice(true, 320, 240))) return 1;
  const std::u16string_view acceptance = commandLine;
  if (acceptance == u"accept") DragAcceptFiles(DXUTGetHWND(), TRUE);
  if (acceptance == u"refuse") DragAcceptFiles(DXUTGetHWND(), FALSE);
  DXUTMainLoop();
  return DXUTGetExitCode();
}
