// A scriptable, recording stand-in for the Win32 window functions, the gamepad poll and the
// framework's state queries, so camera and scene tests run without a window or SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/framework/gamepad.h"
#include "platform/win32/types.h"

namespace recording {

// Distinct handles for tests; never dereferenced.
inline HWND FakeWindow(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }
inline const HWND kMainWindow = FakeWindow(0x1000);
inline const HWND kOtherWindow = FakeWindow(0x2000);
inline const HMONITOR kMonitor = reinterpret_cast<HMONITOR>(std::uintptr_t{0x3000});

enum class CallKind {
  GetCursorPos,
  SetCursorPos,
  SetCapture,
  ReleaseCapture,
  GetCapture,
  GetClientRect,
  GetForegroundWindow,
  MonitorFromWindow,
  GetMonitorInfo,
  PollGamepad,
  GetTime,
  IsActive,
  GetHWND,
};

// One recorded call with the arguments that matter for it.
struct Call {
  CallKind kind;
  HWND window;        // SetCapture, GetClientRect, MonitorFromWindow
  int x, y;           // SetCursorPos
  unsigned argument;  // PollGamepad index, MonitorFromWindow flags
};

// The whole stand-in: what the next calls return, and what was called. Fixed-size storage,
// so recording allocates nothing and allocation counts in tests stay clean.
struct RecordingPlatform {
  // Scripted answers.
  POINT cursor{0, 0};       // GetCursorPos; SetCursorPos moves it
  bool cursorKnown = true;  // false: GetCursorPos fails
  HWND foregroundWindow = kMainWindow;
  LONG clientWidth = 640;  // GetClientRect of the foreground or framework window
  LONG clientHeight = 480;
  RECT monitorRect{0, 0, 1920, 1080};
  bool monitorKnown = true;                        // false: GetMonitorInfoW fails
  double time = 0.0;                               // DXUTGetTime
  bool active = true;                              // DXUTIsActive
  HWND frameworkWindow = kMainWindow;              // DXUTGetHWND
  std::array<GamepadState, kGamepadCount> pads{};  // copied whole by PollGamepad
  HRESULT padResult = S_OK;                        // a failure leaves the caller's record untouched

  // Live state.
  HWND capture = nullptr;

  // Counters.
  int setCaptureCount = 0;
  int releaseCaptureCount = 0;
  int setCursorPosCount = 0;
  int pollGamepadCount = 0;
  int getTimeCount = 0;

  // The calls in order; calls beyond the capacity are counted but not kept.
  static constexpr std::size_t kLogCapacity = 512;
  std::array<Call, kLogCapacity> log{};
  std::size_t callCount = 0;

  void Record(const Call& call);
  // Number of kept calls of one kind.
  int CountOf(CallKind kind) const;
};

// The one instance the stand-in functions use.
RecordingPlatform& Platform();
// Back to the defaults above: no capture, nothing recorded, pads disconnected and zero.
void ResetPlatform();

// The record the framework's poll gives for a connected controller with these raw
// stick values: axes inside the dead zones read 0, floats are the axes times 1/32767.
GamepadState ConnectedPad(SHORT leftX, SHORT leftY, SHORT rightX = 0, SHORT rightY = 0,
                          WORD buttons = 0);

}  // namespace recording
