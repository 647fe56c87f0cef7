// Frames made as fast as the browser runs tasks (no vertical sync) kept close to the GPU:
// WebGL only queues the work, so such a loop would run hundreds of frames ahead of the
// GPU process; the page's display then waits behind them, and so does every read of the
// errors. Each frame ends with a fence, and a new frame waits until the fence two frames
// back has passed. The device owns one: its fences belong to its context and go with it.
#pragma once

#include <GLES3/gl3.h>

#include <deque>

class FramesInFlight {
 public:
  // A fence after the frame just made.
  void FrameMade();
  // Whether the GPU is near enough for another frame; the fences it passed are let go.
  bool RoomForAnother();

 private:
  std::deque<GLsync> fences_;
};
