// FrameTimer: the real clock less the stopped periods, or frames times the constant.
#include "platform/framework/core/frame_timer.h"

#include <algorithm>
#include <chrono>
#include <utility>

// Turns a clock function into the times of successive frames. Reset sets the starting point, Stop
// and Resume gather the length of the stopped periods in stoppedTotal_, and NextFrame measures
// each frame against lastTime_.
FrameTimer::FrameTimer(std::function<double()> clock) : clock_(std::move(clock)) { Reset(); }

void FrameTimer::Reset() {
  startedAt_ = clock_();
  // Reset leaves stopped_ as it is, so a Resume after it takes off just the time since the Reset.
  stoppedAt_ = startedAt_;
  stoppedTotal_ = 0.0;
  lastTime_ = 0.0;
  runningFrames_ = 0;
}

void FrameTimer::SetConstantFrameTime(std::optional<double> seconds) { constantFrameTime_ = seconds; }

void FrameTimer::Stop() {
  if (stopped_) return;
  stoppedAt_ = clock_();
  stopped_ = true;
}

void FrameTimer::Resume() {
  if (!stopped_) return;
  // Started at 10, stopped at 14 and resumed at 20, the total is 6; at clock 21 the running time
  // is 21 - 10 - 6 = 5.
  stoppedTotal_ += clock_() - stoppedAt_;
  stopped_ = false;
}

double FrameTimer::runningSeconds() const {
  const double now = stopped_ ? stoppedAt_ : clock_();
  return now - startedAt_ - stoppedTotal_;
}

FrameTimes FrameTimer::NextFrame() {
  if (stopped_) return FrameTimes{lastTime_, 0.0f};
  if (constantFrameTime_) {
    // A product, not a running sum, so frame k reads exactly k times the constant.
    ++runningFrames_;
    lastTime_ = static_cast<double>(runningFrames_) * *constantFrameTime_;
    return FrameTimes{lastTime_, static_cast<float>(*constantFrameTime_)};
  }
  // Time never runs backwards here, even if a constant frame time had carried lastTime_ ahead of
  // the clock.
  const double time = std::max(runningSeconds(), lastTime_);
  const float elapsed = static_cast<float>(time - lastTime_);
  lastTime_ = time;
  return FrameTimes{time, elapsed};
}

double MonotonicSeconds() {
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
