// Many full-screen toggles and device changes in a row: each leaves the viewer drawing
// as before, and none leaves a device object behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/d3d10/live_objects.h"
#include "tests/robustness/viewer_fixture.h"

namespace {

// A multisample count other than 1 that the first renderer offers, or 0.
UINT OtherSampleCount() {
  const DXUTEnumeration* enumeration = DXUTGetEnumeration();
  if (enumeration == nullptr || enumeration->renderers.empty()) return 0;
  for (UINT count : enumeration->renderers.front().multisampleCounts) {
    if (count != 1) return count;
  }
  return 0;
}

using DeviceChurn = ViewerTest;

TEST_F(DeviceChurn, FiftyFullScreenTogglesLeaveNoDeviceObjectBehind) {
  ASSERT_EQ(StartViewer(), S_OK);
  MakeViewerFrame(0.0);
  const std::size_t settled = LiveDeviceObjectCount();

  for (int toggle = 1; toggle <= 50; ++toggle) {
    ASSERT_EQ(DXUTToggleFullScreen(), S_OK) << "toggle " << toggle;
    ASSERT_EQ(DXUTIsWindowed(), toggle % 2 == 0) << "toggle " << toggle;
    ASSERT_NE(Scene(), nullptr) << "toggle " << toggle;
    MakeViewerFrame(0.1 * toggle);
  }
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Width, 640u);
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Height, 480u);
  EXPECT_EQ(LiveDeviceObjectCount(), settled);

  StopViewer();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

TEST_F(DeviceChurn, TwentyDeviceChangesLeaveNoDeviceObjectBehind) {
  ASSERT_EQ(StartViewer(), S_OK);
  const UINT otherCount = OtherSampleCount();
  if (otherCount == 0) GTEST_SKIP() << "the renderer offers no multisampling to change to";
  MakeViewerFrame(0.0);
  const std::size_t settled = LiveDeviceObjectCount();

  // A change of multisampling makes a new device: the scene, the text objects and the
  // dialogs' device objects all go and come again.
  for (int change = 1; change <= 20; ++change) {
    DXUTDeviceSettings settings = DXUTGetDeviceSettings();
    settings.sampleDesc.Count = change % 2 == 1 ? otherCount : 1;
    ASSERT_EQ(DXUTCreateDeviceFromSettings(&settings), S_OK) << "change " << change;
    ASSERT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->SampleDesc.Count, settings.sampleDesc.Count);
    ASSERT_NE(Scene(), nullptr) << "change " << change;
    MakeViewerFrame(0.1 * change);
  }
  EXPECT_EQ(LiveDeviceObjectCount(), settled);

  StopViewer();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

}  // namespace
