// Times as start + index x turn / frames, computed anew for each frame, never summed.
#include "tools/orbital-render/spin_schedule.h"

#include <cmath>

SpinSchedule::SpinSchedule(double startTime, unsigned frames, double turnSeconds)
    : startTime_(startTime), frames_(frames), turnSeconds_(turnSeconds) {}

double SpinSchedule::TimeOf(unsigned index) const {
  return startTime_ + static_cast<double>(index) * turnSeconds_ / static_cast<double>(frames_);
}

std::uint64_t SpinSchedule::StartTick(unsigned index, std::uint64_t ticksPerTurn) const {
  // Rounded to the nearest tick in whole numbers.
  return (index * ticksPerTurn * 2 + frames_) / (2 * static_cast<std::uint64_t>(frames_));
}

std::uint64_t SpinSchedule::DurationTicks(unsigned index, std::uint64_t ticksPerTurn) const {
  return StartTick(index + 1, ticksPerTurn) - StartTick(index, ticksPerTurn);
}

std::uint64_t SpinSchedule::TurnTicks(std::uint64_t ticksPerSecond) const {
  return static_cast<std::uint64_t>(std::llround(turnSeconds_ * static_cast<double>(ticksPerSecond)));
}
