// Recording callbacks for tests that drive the real framework: each call appends a line
// to the transcript; results and per-frame actions are scripted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/framework.h"

struct RoutedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct FrameTimesSeen {
  double time;
  float elapsedTime;
};

struct Recording {
  std::vector<std::string> transcript;  // "CreateDeviceObjects 640x480", "UpdateFrame", ...
  std::vector<RoutedMessage> messages;  // every message given to RouteMessage
  std::vector<FrameTimesSeen> frameTimes;  // as UpdateFrame received them

  HRESULT createResult = S_OK;
  std::function<HRESULT(int call)> resizeResult = [](int) { return S_OK; };  // call counts from 1
  // Called by RouteMessage; may set the flag. Runs inside the framework's dispatch.
  std::function<void(const RoutedMessage&, bool* noFurtherProcessing)> onMessage;
  // Called at the end of UpdateFrame, with the frame's number from 1.
  std::function<void(int frame)> onFrame;
  // Called by RenderFrame.
  std::function<void(ID3D10Device*)> onRender;
  // Called with each transcript line as it is added.
  std::function<void(const std::string& line)> onNote;

  int resizeCalls = 0;
  int frames = 0;
};

Recording& TheRecording();

// Fresh recording, all ten callbacks registered with a null user context.
void RegisterRecordingCallbacks();

// The transcript lines from index first on.
std::vector<std::string> TranscriptFrom(std::size_t first);
