// A program on the real framework for the window tests: it prints the recording
// callbacks' lines and one per message of interest, so a test can drive it with xdotool and read what
// arrived. The first word of the command line chooses the scenario: "window",
// "messagebox", "cursor" or "multisampling".
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "platform/framework/framework.h"
#include "platform/framework/win_main.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"
#include "tests/framework/offered_samples.h"
#include "tests/framework/recording_callbacks.h"

namespace {

void Say(const char* format, auto... values) {
  std::printf(format, values...);
  std::printf("\n");
  std::fflush(stdout);
}

// Constructed before wWinMain like the viewer's dialogs; its destructor must come after
// the framework's shutdown.
struct ProcessWitness {
  ~ProcessWitness() { Say("global destroyed"); }
} witness;

// Every callback's line but the two of each frame, which would bury the rest.
void SayNote(const std::string& line) {
  if (line != "UpdateFrame" && line != "RenderFrame") Say("%s", line.c_str());
}

// The back buffer blue below and red above, so a screenshot shows which way up it is.
void DrawRedAboveBlue(ID3D10Device* device) {
  static int frames = 0;
  const FLOAT blue[4] = {0.2f, 0.4f, 0.6f, 1.0f};
  device->ClearRenderTargetView(DXUTGetD3D10RenderTargetView(), blue);
  const DXGI_SURFACE_DESC* desc = DXUTGetD3D10BackBufferSurfaceDesc();
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, static_cast<GLint>(desc->Height / 2), static_cast<GLsizei>(desc->Width),
            static_cast<GLsizei>(desc->Height - desc->Height / 2));
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (++frames == 2) Say("ready");
}

bool IsReported(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN ||
         message == WM_KEYUP || message == WM_SIZE;
}

void ReportMessage(const RoutedMessage& routed, bool*) {
  const auto [message, wParam, lParam] = routed;
  if (IsReported(message)) {
    Say("RouteMessage 0x%x 0x%lx 0x%lx", message, static_cast<unsigned long>(wParam),
        static_cast<unsigned long>(lParam));
  }
  if (message == WM_KEYDOWN && wParam == 'F') {
    DXUTToggleFullScreen();
    Say("toggled windowed=%d", DXUTIsWindowed() ? 1 : 0);
  }
  if (message == WM_KEYDOWN && wParam == 'M') {
    // A new device: the largest multisample count offered, or back to none.
    DXUTDeviceSettings settings = DXUTGetDeviceSettings();
    const UINT largest = DXUTGetEnumeration()->renderers.front().multisampleCounts.back();
    settings.sampleDesc = {settings.sampleDesc.Count == 1 ? largest : 1u, 0};
    DXUTCreateDeviceFromSettings(&settings);
    Say("samples %u", DXUTGetDeviceSettings().sampleDesc.Count);
  }
}

int RunWindow() {
  RegisterRecordingCallbacks();
  Recording& recording = TheRecording();
  recording.onNote = SayNote;
  recording.onMessage = ReportMessage;
  recording.onRender = DrawRedAboveBlue;
  DXUTInit(true, true, nullptr, false);
  DXUTSetCursorSettings(true, true);
  DXUTCreateWindow(u"軌道ビューア Ωrbital");
  DXUTCreateDevice(true, 640, 480);
  DXUTMainLoop();
  Say("wWinMain returns %d", DXUTGetExitCode());
  return DXUTGetExitCode();
}

int RunMessageBox() {
  DXUTInit(true, true, nullptr, false);
  Say("asking");
  Say("answer %d", MessageBoxW(nullptr, u"Proceed?", u"Box test", MB_OKCANCEL | MB_ICONWARNING));
  return 0;
}

int RunCursor() {
  DXUTInit(true, true, nullptr, false);
  DXUTCreateWindow(u"cursor");
  SetCursorPos(123, 234);
  POINT point{};
  GetCursorPos(&point);
  Say("cursor %d %d", point.x, point.y);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(DXUTGetHWND(), MONITOR_DEFAULTTONEAREST), &info);
  Say("monitor %d %d %d %d", info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
      info.rcMonitor.bottom);
  return 0;
}

// A device for each multisample count offered on this display, and the samples it got.
int RunMultisampling() {
  DXUTInit(true, true, nullptr, false);
  DXUTCreateWindow(u"multisampling");
  if (FAILED(DXUTCreateDevice(true, 640, 480))) return 1;
  Say("renderer %s", Utf16ToUtf8(DXUTGetEnumeration()->renderers.front().description).c_str());
  for (const OfferedSamples& samples : DevicesForEachOfferedSampleCount()) {
    Say("samples offered %u got %d", samples.offered, samples.got);
  }
  return 0;
}

}  // namespace

int wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  const std::string scenario = Utf16ToUtf8(commandLine);
  if (scenario == "messagebox") return RunMessageBox();
  if (scenario == "cursor") return RunCursor();
  if (scenario == "multisampling") return RunMultisampling();
  return RunWindow();
}
