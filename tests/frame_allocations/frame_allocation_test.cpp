// After warm-up, a thousand frames of the viewer (the frame-move and frame-render
// callbacks, with the scene, the HUD or the settings dialog, and our platform layer below
// them) allocate nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/shell_globals.h"
#include "platform/framework/framework.h"
#include "tests/frame_allocations/allocation_counter.h"
#include "tests/robustness/viewer_in_process.h"

namespace {

constexpr int kWarmUpFrames = 100;
constexpr int kCountedFrames = 1000;

int framesMade = 0;

// The shell's frame callbacks, counted once warm-up has passed.
void CountedUpdateFrame(double time, float elapsedTime, void* userContext) {
  CountAllocations(framesMade >= kWarmUpFrames);
  UpdateFrame(time, elapsedTime, userContext);
  CountAllocations(false);
}

void CountedRenderFrame(ID3D10Device* device, double time, float elapsedTime, void* userContext) {
  CountAllocations(framesMade >= kWarmUpFrames);
  RenderFrame(device, time, elapsedTime, userContext);
  CountAllocations(false);
  ++framesMade;
}

enum class Shown { Cloud, SettingsDialog };

class FrameAllocations : public testing::TestWithParam<Shown> {
 protected:
  void TearDown() override {
    settingsDialog.SetActive(false);
    StopViewer();
  }
};

// A count of nothing means something only while the counting operator new is the one in
// effect (a sanitizer's runtime, for one, may put its own in place).
void ExpectTheCounterSeesAnAllocation() {
  ResetAllocationCount();
  CountAllocations(true);
  void* volatile block = ::operator new(16);
  CountAllocations(false);
  ::operator delete(block);
  ASSERT_EQ(AllocationCount(), 1u) << "the counting operator new is not in effect";
  ResetAllocationCount();
}

TEST_P(FrameAllocations, AThousandFramesAfterWarmUpAllocateNothing) {
  ASSERT_NO_FATAL_FAILURE(ExpectTheCounterSeesAnAllocation());
  // The main loop makes the frames with a running time, so the cloud spins and the mesh
  // colour cycles; the window closes after the last one.
  const std::string switches = "-quitafterframe:" + std::to_string(kWarmUpFrames + kCountedFrames) +
                               " -constantframetime:0.016 -forcevsync:0";
  ASSERT_EQ(StartViewer({.switches = switches.c_str(),
                         .frameMove = CountedUpdateFrame,
                         .frameRender = CountedRenderFrame}),
            S_OK);
  if (GetParam() == Shown::SettingsDialog) {
    settingsDialog.SetActive(true);
    settingsDialog.Refresh();
  }
  framesMade = 0;
  ResetAllocationCount();
  ASSERT_EQ(DXUTMainLoop(), S_OK);
  ASSERT_EQ(framesMade, kWarmUpFrames + kCountedFrames);
  EXPECT_EQ(AllocationCount(), 0u) << AllocationStacks();
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameAllocations,
                         testing::Values(Shown::Cloud, Shown::SettingsDialog),
                         [](const testing::TestParamInfo<Shown>& info) {
                           return info.param == Shown::Cloud ? "CloudAndHud" : "SettingsDialog";
                         });

}  // namespace
