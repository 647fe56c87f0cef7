// FrameworkTest and the event helpers.
#include "tests/framework/framework_fixture.h"

#include <cstdlib>

#include "platform/win32/utf16.h"
#include "platform/win32/window_registry.h"
#include "tests/support/offscreen_video.h"

// Brings the framework up for a test in its own process and feeds it input through SDL's event
// queue. Starting clears the recording, so a test sets its hooks afterwards. The push helpers
// address the framework's window by its SDL id, so the window must exist first; what they queue
// waits until the events are next read.
void FrameworkTest::StartFramework(const char* switches) {
  UseOffscreenSoftwareVideo();
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  unsetenv("ORBITAL_VIEWER_SWITCHES");
  RegisterRecordingCallbacks();
  const std::u16string extra = Utf8ToUtf16(switches);
  ASSERT_TRUE(SUCCEEDED(DXUTInit(true, true, extra.c_str(), false)));
  ASSERT_EQ(DXUTCreateWindow(kCaption), S_OK);
}

HRESULT FrameworkTest::StartWithDevice(const char* switches) {
  StartFramework(switches);
  return DXUTCreateDevice(true, 640, 480);
}

std::size_t CandidateCount() {
  const DXUTEnumeration* enumeration = DXUTGetEnumeration();
  if (enumeration == nullptr) return 0;
  // One call for each combination, doubled for windowed and full screen: one output, two renderers
  // and one format make 4.
  return enumeration->outputs.size() * enumeration->renderers.size() *
         enumeration->backBufferFormats.size() * 2;
}

SDL_Window* FrameworkSdlWindow() { return SdlWindowOf(DXUTGetHWND()); }

void PushKey(SDL_Scancode scancode, SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(FrameworkSdlWindow());
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID windowEvent, int data1, int data2) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(FrameworkSdlWindow());
  event.window.event = static_cast<Uint8>(windowEvent);
  event.window.data1 = data1;
  event.window.data2 = data2;
  SDL_PushEvent(&event);
}
