// The running time handed to the frame callbacks: seconds since the timer started, not
// counting the periods in which it was stopped; or, with a constant frame time, that
// constant per running frame.
#pragma once

#include <functional>
#include <optional>

struct FrameTimes {
  double time;        // seconds of running time
  float elapsedTime;  // since the previous frame; never negative, 0 while stopped
};

class FrameTimer {
 public:
  // clock: seconds on a monotonic clock.
  explicit FrameTimer(std::function<double()> clock);

  // Starts counting from 0 (the first frame after this reads about 0).
  void Reset();
  void SetConstantFrameTime(std::optional<double> seconds);

  void Stop();
  void Resume();
  bool IsStopped() const { return stopped_; }

  // The times of the next frame.
  FrameTimes NextFrame();

 private:
  double runningSeconds() const;

  std::function<double()> clock_;
  std::optional<double> constantFrameTime_;
  double startedAt_ = 0.0;
  double stoppedAt_ = 0.0;
  double stoppedTotal_ = 0.0;
  bool stopped_ = false;
  double lastTime_ = 0.0;
  unsigned long long runningFrames_ = 0;
};

// The system's monotonic clock in seconds.
double MonotonicSeconds();
