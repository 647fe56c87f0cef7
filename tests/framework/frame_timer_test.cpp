// The frame timer on a clock the test moves, and the framework's timer through the loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/framework/core/frame_timer.h"
#include "platform/win32/virtual_keys.h"
#include "tests/framework/framework_fixture.h"

namespace {

// Checks the frame timer by itself, on a clock that stands still until a test moves it, and then
// inside the framework's loop with a constant frame time. In the first group a test sets the
// clock, asks for the next frame and compares the running and elapsed times it gets back. In the
// second, frames run through DXUTMainLoop and the recording keeps the times that UpdateFrame
// received.
struct FakeClock {
  double now = 100.0;
};

class FrameTimerTest : public ::testing::Test {
 protected:
  FakeClock clock_;
  // The timer's zero is the clock's 100.0 at construction, so a reading of 100.5 gives 0.5
  // seconds. The lambda reads clock_, which is declared first so that it exists by then.
  FrameTimer timer_{[this] { return clock_.now; }};
};

TEST_F(FrameTimerTest, CountsRunningSecondsFromTheReset) {
  clock_.now = 100.5;
  FrameTimes times = timer_.NextFrame();
  EXPECT_DOUBLE_EQ(times.time, 0.5);
  EXPECT_FLOAT_EQ(times.elapsedTime, 0.5f);
  clock_.now = 100.75;
  times = timer_.NextFrame();
  EXPECT_DOUBLE_EQ(times.time, 0.75);
  EXPECT_FLOAT_EQ(times.elapsedTime, 0.25f);
}

TEST_F(FrameTimerTest, AStoppedTimerHoldsTheTimeAndGivesNoElapsedTime) {
  clock_.now = 101.0;
  timer_.NextFrame();
  timer_.Stop();
  clock_.now = 105.0;
  FrameTimes times = timer_.NextFrame();
  EXPECT_DOUBLE_EQ(times.time, 1.0);
  EXPECT_EQ(times.elapsedTime, 0.0f);
  timer_.Resume();
  clock_.now = 105.5;
  times = timer_.NextFrame();
  EXPECT_DOUBLE_EQ(times.time, 1.5);  // the stopped four seconds do not count
  EXPECT_FLOAT_EQ(times.elapsedTime, 0.5f);
}

TEST_F(FrameTimerTest, AClockThatGoesBackGivesNoNegativeElapsedTime) {
  clock_.now = 102.0;
  timer_.NextFrame();
  clock_.now = 101.0;
  const FrameTimes times = timer_.NextFrame();
  // The clock falls from 102.0 to 101.0, yet the time stays at 2.0 and the elapsed time is 0, not
  // -1.
  EXPECT_DOUBLE_EQ(times.time, 2.0);
  EXPECT_EQ(times.elapsedTime, 0.0f);
}

TEST_F(FrameTimerTest, AConstantFrameTimeGivesExactMultiples) {
  timer_.SetConstantFrameTime(0.1);
  for (int frame = 1; frame <= 1000; ++frame) {
    const FrameTimes times = timer_.NextFrame();
    // Compared exactly: adding 0.1 a thousand times would gather rounding errors, so the time has
    // to be the frame count times the step.
    ASSERT_EQ(times.time, frame * 0.1) << frame;
    ASSERT_EQ(times.elapsedTime, 0.1f) << frame;
  }
}

TEST_F(FrameTimerTest, AConstantFrameTimeStopsToo) {
  timer_.SetConstantFrameTime(0.5);
  timer_.NextFrame();
  timer_.Stop();
  // Two frames are asked for while stopped and neither adds a step, so the frame after Resume
  // gives 1.0 and not 2.0.
  EXPECT_EQ(timer_.NextFrame().time, 0.5);
  EXPECT_EQ(timer_.NextFrame().elapsedTime, 0.0f);
  timer_.Resume();
  EXPECT_EQ(timer_.NextFrame().time, 1.0);
}

using FrameworkTimerTest = FrameworkTest;

TEST_F(FrameworkTimerTest, TheFrameCallbacksSeeTheConstantFrameTime) {
  ASSERT_EQ(StartWithDevice("-constantframetime:0.25 -quitafterframe:4"), S_OK);
  std::vector<double> timesRead;
  TheRecording().onFrame = [&timesRead](int) { timesRead.push_back(DXUTGetTime()); };
  DXUTMainLoop();
  const auto& seen = TheRecording().frameTimes;
  ASSERT_EQ(seen.size(), 4u);
  for (std::size_t frame = 0; frame < seen.size(); ++frame) {
    EXPECT_EQ(seen[frame].time, 0.25 * static_cast<double>(frame + 1));
    EXPECT_EQ(seen[frame].elapsedTime, 0.25f);
    EXPECT_EQ(timesRead[frame], seen[frame].time);
  }
}

TEST_F(FrameworkTimerTest, PauseStopsTheRunningTimeAndPauseAgainResumesIt) {
  ASSERT_EQ(StartWithDevice("-constantframetime:0.5 -quitafterframe:5"), S_OK);
  TheRecording().onFrame = [](int frame) {
    // The key pressed during frame 1 acts from frame 2, so frames 2 and 3 stay at 0.5; the press
    // during frame 3 lets frame 4 reach 1.0.
    if (frame == 1 || frame == 3) {
      PushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, true);
      PushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, false);
    }
  };
  DXUTMainLoop();
  std::vector<double> times;
  std::vector<float> elapsed;
  for (const FrameTimesSeen& seen : TheRecording().frameTimes) {
    times.push_back(seen.time);
    elapsed.push_back(seen.elapsedTime);
  }
  EXPECT_THAT(times, ::testing::ElementsAre(0.5, 0.5, 0.5, 1.0, 1.5));
  EXPECT_THAT(elapsed, ::testing::ElementsAre(0.5f, 0.0f, 0.0f, 0.5f, 0.5f));
  EXPECT_EQ(TheRecording().frames, 5);  // rendering goes on while the time stands
  EXPECT_EQ(std::count(TheRecording().transcript.begin(), TheRecording().transcript.end(),
                       "RenderFrame"),
            5);
}

}  // namespace
