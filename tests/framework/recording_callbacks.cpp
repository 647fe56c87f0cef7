// The ten recording callbacks.
#include "tests/framework/recording_callbacks.h"

#include <cstdio>

#include "platform/win32/window_messages.h"

namespace {

// Turns the framework's callbacks into a record that a test can read and steer.
// RegisterRecordingCallbacks empties the one shared Recording and hooks the functions up; they
// then add their lines through Note, while the results and hooks held in the recording decide what
// the framework gets back and what else happens during a callback.
std::string WithSize(const char* name, const DXGI_SURFACE_DESC* desc) {
  char line[96];
  // The longest names have 19 characters; with a blank, two numbers of up to ten digits and the x
  // that makes 41, well within the buffer.
  std::snprintf(line, sizeof line, "%s %ux%u", name, desc->Width, desc->Height);
  return line;
}

void Note(std::string line) {
  Recording& recording = TheRecording();
  // The hook reads the line before it is moved from, and at that moment the transcript does not
  // hold it yet.
  if (recording.onNote) recording.onNote(line);
  recording.transcript.push_back(std::move(line));
}

bool AcceptDevice(UINT, UINT, D3D10_DRIVER_TYPE, DXGI_FORMAT, bool, void*) {
  Note("AcceptDevice");
  return true;
}

bool AdjustDeviceSettings(DXUTDeviceSettings*, void*) {
  Note("AdjustDeviceSettings");
  return true;
}

HRESULT CreateDeviceObjects(ID3D10Device*, const DXGI_SURFACE_DESC* desc, void*) {
  Note(WithSize("CreateDeviceObjects", desc));
  return TheRecording().createResult;
}

HRESULT ResizeDeviceObjects(ID3D10Device*, IDXGISwapChain*, const DXGI_SURFACE_DESC* desc, void*) {
  Note(WithSize("ResizeDeviceObjects", desc));
  Recording& recording = TheRecording();
  return recording.resizeResult(++recording.resizeCalls);
}

void ReleaseSwapChainObjects(void*) { Note("ReleaseSwapChainObjects"); }

void DestroyDeviceObjects(void*) { Note("DestroyDeviceObjects"); }

void UpdateFrame(double time, float elapsedTime, void*) {
  Recording& recording = TheRecording();
  Note("UpdateFrame");
  recording.frameTimes.push_back({time, elapsedTime});
  // Times and count are stored before onFrame runs, so in frame 3 the hook finds three entries in
  // frameTimes.
  ++recording.frames;
  if (recording.onFrame) recording.onFrame(recording.frames);
}

void RenderFrame(ID3D10Device* device, double, float, void*) {
  Note("RenderFrame");
  if (TheRecording().onRender) TheRecording().onRender(device);
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

LRESULT RouteMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool* noFurtherProcessing,
                     void*) {
  Recording& recording = TheRecording();
  const RoutedMessage routed{message, wParam, lParam};
  recording.messages.push_back(routed);
  // Only keys get a line; other messages go to the messages list alone, so they cannot upset an
  // exact comparison of the transcript.
  if (IsKeyMessage(message)) Note("RouteMessage key " + std::to_string(wParam));
  if (recording.onMessage) recording.onMessage(routed, noFurtherProcessing);
  return 0;
}

void HandleKey(UINT keyCode, bool keyDown, bool, void*) {
  Note("HandleKey " + std::to_string(keyCode) + (keyDown ? " down" : " up"));
}

}  // namespace

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

void RegisterRecordingCallbacks() {
  // Also drops the old hooks, whose lambdas may refer to locals of a test that has ended.
  TheRecording() = Recording{};
  DXUTSetCallbackD3D10DeviceAcceptable(AcceptDevice);
  DXUTSetCallbackD3D10DeviceCreated(CreateDeviceObjects);
  DXUTSetCallbackD3D10SwapChainResized(ResizeDeviceObjects);
  DXUTSetCallbackD3D10SwapChainReleasing(ReleaseSwapChainObjects);
  DXUTSetCallbackD3D10DeviceDestroyed(DestroyDeviceObjects);
  DXUTSetCallbackD3D10FrameRender(RenderFrame);
  DXUTSetCallbackMsgProc(RouteMessage);
  DXUTSetCallbackKeyboard(HandleKey);
  DXUTSetCallbackFrameMove(UpdateFrame);
  DXUTSetCallbackDeviceChanging(AdjustDeviceSettings);
}

std::vector<std::string> TranscriptFrom(std::size_t first) {
  const auto& transcript = TheRecording().transcript;
  // An index at or past the end gives an empty list instead of an iterator beyond the transcript.
  if (first >= transcript.size()) return {};
  return std::vector<std::string>(transcript.begin() + static_cast<std::ptrdiff_t>(first),
                                  transcript.end());
}
