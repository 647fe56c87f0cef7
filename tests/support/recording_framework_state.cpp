// The stand-in's framework state: scripted time, active flag and window.
#include "platform/framework/framework_state.h"

#include "tests/support/recording_platform.h"

using recording::CallKind;
using recording::Platform;

// Each of these functions logs its call in the shared platform and answers with the field a test
// has set there; the time query also bumps its own counter, which keeps counting when the log is
// full.
double DXUTGetTime() {
  auto& platform = Platform();
  platform.Record({CallKind::GetTime, nullptr, 0, 0, 0});
  ++platform.getTimeCount;
  return platform.time;
}

bool DXUTIsActive() {
  auto& platform = Platform();
  platform.Record({CallKind::IsActive, nullptr, 0, 0, 0});
  return platform.active;
}

HWND DXUTGetHWND() {
  auto& platform = Platform();
  platform.Record({CallKind::GetHWND, nullptr, 0, 0, 0});
  return platform.frameworkWindow;
}
