// When each frame of a spin is drawn and how long a player shows it.
#pragma once

#include <cstdint>

class SpinSchedule {
 public:
  // frames (at least 1) spread evenly over one turn of turnSeconds from startTime.
  SpinSchedule(double startTime, unsigned frames, double turnSeconds);

  unsigned Frames() const { return frames_; }
  // One turn in ticks of which ticksPerSecond make a second, rounded.
  std::uint64_t TurnTicks(std::uint64_t ticksPerSecond) const;
  // The running time of frame index (0 first): the start plus index turns / frames.
  double TimeOf(unsigned index) const;
  // When frame index starts showing, in ticks of which ticksPerTurn make one turn,
  // rounded so that the frames' durations add up to exactly one turn (frame Frames()
  // starts at ticksPerTurn).
  std::uint64_t StartTick(unsigned index, std::uint64_t ticksPerTurn) const;
  // StartTick(index + 1) - StartTick(index).
  std::uint64_t DurationTicks(unsigned index, std::uint64_t ticksPerTurn) const;

 private:
  double startTime_;
  unsigned frames_;
  double turnSeconds_;
};
