// The part of the framework's state that both platforms keep alike, and what is built on
// it once for both: the failure report, the queries, the messages handled alike, the frame.
#pragma once

#include <optional>
#include <string>

#include "platform/framework/core/callbacks.h"
#include "platform/framework/core/exit_codes.h"
#include "platform/framework/core/frame_timer.h"
#include "platform/framework/core/switches.h"
#include "platform/framework/framework.h"

struct FrameworkCore {
  Callbacks callbacks;
  FrameworkSwitches switches;
  bool initialised = false;
  bool showErrorBoxes = true;

  std::u16string windowTitle;
  HWND window = nullptr;
  bool windowDestroyed = false;
  bool active = true;

  std::optional<DXUTEnumeration> enumeration;
  DXUTDeviceSettings settings{};
  UINT windowedWidth = 0;  // restored when leaving full screen
  UINT windowedHeight = 0;
  int deviceChangeDepth = 0;

  FrameTimer timer{MonotonicSeconds};
  bool timerStarted = false;
  double time = 0.0;
  float elapsedTime = 0.0f;
  int pauseTimeCount = 0;
  int pauseRenderingCount = 0;
  unsigned long long frameCount = 0;
  bool quitPosted = false;

  int exitCode = 0;
  bool exitCodeRecorded = false;
};

// Records the code, and shows the message in an error box captioned with the window's
// caption unless boxes are off (then it goes to stderr).
void ReportFailure(const char16_t* message, int exitCode);
