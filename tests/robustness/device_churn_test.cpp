// Many full-screen toggles and device changes in a row: a toggle resizes and keeps the
// scene as it is, a new device brings a new scene (the point file read again, the spin on,
// the camera at its start view); each leaves the viewer drawing as before, and none leaves
// a device object behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/data_file_path.h"
#include "platform/d3d10/live_objects.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_messages.h"
#include "tests/robustness/viewer_fixture.h"
#include "tests/scene/temporary_directory.h"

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

D3DXMATRIX StartView() {
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  return view;
}

bool Near(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int i = 0; i < 16; ++i)
    if (!(std::fabs(static_cast<const float*>(a)[i] - static_cast<const float*>(b)[i]) < 1e-4f))
      return false;
  return true;
}

LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }

// The viewer on a point file of its own, whose one point (repeated) shows which version of
// the file a scene read.
class DeviceChurn : public ViewerTest {
 protected:
  void SetUp() override {
    WritePoint("1 2 3 1\n");
    const std::u16string path = Utf8ToUtf16((directory_.path() / "cloud.dat").string());
    TakeDataFilePath(path.c_str());
  }

  void WritePoint(const char* line) { directory_.WriteFile("cloud.dat", line); }

  // What a scene has built up since it was made: the spin off, the camera turned by a left
  // drag, and the file changed on disk after it was read.
  void TurnEverythingAway() {
    TDXHydrogenScene* scene = Scene();
    scene->rotationAnimation = false;
    scene->HandleMessage(DXUTGetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, At(320, 240));
    scene->HandleMessage(DXUTGetHWND(), WM_MOUSEMOVE, MK_LBUTTON, At(420, 240));
    scene->HandleMessage(DXUTGetHWND(), WM_LBUTTONUP, 0, At(420, 240));
    MakeViewerFrame(1.0);
    ASSERT_FALSE(Near(scene->camera.ViewMatrix(), StartView())) << "the drag turned nothing";
    WritePoint("4 5 6 -1\n");
  }

  static D3DXVECTOR4 FirstPoint() { return Scene()->vertices[0].position; }

 private:
  TemporaryDirectory directory_;
};

TEST_F(DeviceChurn, FiftyFullScreenTogglesKeepTheSceneAndLeaveNoDeviceObjectBehind) {
  ASSERT_EQ(StartViewer(), S_OK);
  MakeViewerFrame(0.0);
  ASSERT_NO_FATAL_FAILURE(TurnEverythingAway());
  const TDXHydrogenScene* scene = Scene();
  const D3DXMATRIX turnedView = scene->camera.ViewMatrix();
  const std::size_t settled = LiveDeviceObjectCount();

  for (int toggle = 1; toggle <= 50; ++toggle) {
    ASSERT_EQ(DXUTToggleFullScreen(), S_OK) << "toggle " << toggle;
    ASSERT_EQ(DXUTIsWindowed(), toggle % 2 == 0) << "toggle " << toggle;
    ASSERT_EQ(Scene(), scene) << "toggle " << toggle << " made a new scene";
    MakeViewerFrame(1.0 + 0.1 * toggle);
  }
  EXPECT_FALSE(Scene()->rotationAnimation);
  EXPECT_TRUE(Near(Scene()->camera.ViewMatrix(), turnedView));
  EXPECT_EQ(FirstPoint(), D3DXVECTOR4(1, 2, 3, 1));
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Width, 640u);
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Height, 480u);
  EXPECT_EQ(LiveDeviceObjectCount(), settled);

  StopViewer();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

TEST_F(DeviceChurn, TwentyDeviceChangesEachMakeANewSceneAndLeaveNoDeviceObjectBehind) {
  ASSERT_EQ(StartViewer(), S_OK);
  const UINT otherCount = OtherSampleCount();
  ASSERT_NE(otherCount, 0u) << "llvmpipe offers multisampling: the new device goes untested";
  MakeViewerFrame(0.0);
  const std::size_t settled = LiveDeviceObjectCount();

  // A change of multisampling makes a new device: the scene, the text objects and the
  // dialogs' device objects all go and come again.
  for (int change = 1; change <= 20; ++change) {
    SCOPED_TRACE(change);
    WritePoint("1 2 3 1\n");
    ASSERT_NO_FATAL_FAILURE(TurnEverythingAway());
    DXUTDeviceSettings settings = DXUTGetDeviceSettings();
    settings.sampleDesc.Count = change % 2 == 1 ? otherCount : 1;
    ASSERT_EQ(DXUTCreateDeviceFromSettings(&settings), S_OK);
    ASSERT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->SampleDesc.Count, settings.sampleDesc.Count);
    ASSERT_NE(Scene(), nullptr);
    MakeViewerFrame(1.0 + 0.1 * change);
    EXPECT_TRUE(Scene()->rotationAnimation);
    EXPECT_TRUE(Near(Scene()->camera.ViewMatrix(), StartView()));
    EXPECT_EQ(FirstPoint(), D3DXVECTOR4(4, 5, 6, 1)) << "the file was not read again";
  }
  EXPECT_EQ(LiveDeviceObjectCount(), settled);

  StopViewer();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

}  // namespace
