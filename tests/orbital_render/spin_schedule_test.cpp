// The frames' times and durations over one turn.
#include "tools/orbital-render/spin_schedule.h"

#include <gtest/gtest.h>

namespace {

TEST(SpinSchedule, FramesStartAtTheGivenTimeAndStepByATurnOverTheirCount) {
  const SpinSchedule schedule(0.5, 4, 6.0);
  EXPECT_EQ(schedule.TimeOf(0), 0.5);
  EXPECT_EQ(schedule.TimeOf(1), 2.0);
  EXPECT_EQ(schedule.TimeOf(3), 5.0);
  EXPECT_EQ(schedule.TimeOf(4), 6.5);  // the frame after the last: one turn on
}

TEST(SpinSchedule, DurationsAreWholeTicksThatAddUpToExactlyOneTurn) {
  struct Case {
    unsigned frames;
    std::uint64_t ticksPerSecond;
  };
  for (const Case c : {Case{1, 100}, Case{7, 100}, Case{36, 100}, Case{299, 100}, Case{300, 1000},
                       Case{13, 1000}}) {
    const SpinSchedule schedule(2.0, c.frames, 6.0);
    const std::uint64_t turn = schedule.TurnTicks(c.ticksPerSecond);
    EXPECT_EQ(turn, 6 * c.ticksPerSecond);
    std::uint64_t total = 0;
    for (unsigned k = 0; k < c.frames; ++k) {
      const std::uint64_t duration = schedule.DurationTicks(k, turn);
      // Never more than a tick from the even share.
      EXPECT_LE(duration * c.frames, turn + c.frames) << c.frames << " frame " << k;
      EXPECT_GE(duration * c.frames + c.frames, turn) << c.frames << " frame " << k;
      EXPECT_EQ(schedule.StartTick(k, turn), total);
      total += duration;
    }
    EXPECT_EQ(total, turn) << c.frames;
  }
}

}  // namespace
