// Who sees each window message: the settings dialog while it is shown, otherwise the HUD
// and then the scene; and what the HUD's buttons do.
#include <gtest/gtest.h>

#include <vector>

#include "app/device_callbacks.h"
#include "app/hud.h"
#include "app/shell_globals.h"
#include "platform/framework/dialogs/control_events.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// Drives the application's message, frame and HUD callbacks directly and checks who reacts. The
// fixture points the global scene at a recording scene, which notes the messages and update times
// that get through to it. Route sends one message through RouteMessage and returns its verdict.
// The HUD, the settings dialog and the scene pointer are globals shared by the tests, so SetUp and
// TearDown put their state back around each one.
struct SeenMessage {
  UINT message;
  WPARAM wParam;
};

class RecordingScene : public TDXScene {
 public:
  HRESULT CreateResources(ID3D10Device*) override { return S_OK; }
  int Update(double time, float, void*) override {
    updatedAt.push_back(time);
    return 0;
  }
  int Render(ID3D10Device*, double, float, void*) override { return 0; }
  HRESULT Resize(ID3D10Device*, IDXGISwapChain*, const DXGI_SURFACE_DESC*, void*) override {
    return S_OK;
  }
  LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
    seen.push_back({message, wParam});
    return 0;
  }
  std::vector<SeenMessage> seen;
  std::vector<double> updatedAt;
};

// A HUD placed as the swap-chain-resized callback places it for a 640-pixel back buffer.
class Routing : public ::testing::Test {
 protected:
  // Runs once for the suite, since the HUD is a global; the per-test SetUp only places it again
  // and hides the dialog.
  static void SetUpTestSuite() { SetUpHud(); }

  void SetUp() override {
    hud.SetLocation(640 - kHudSize, 0);
    hud.SetSize(kHudSize, kHudSize);
    settingsDialog.SetActive(false);
    // The global borrows the fixture's member, so TearDown must clear it before the fixture is
    // destroyed.
    scene = &recordingScene_;
  }
  void TearDown() override {
    scene = nullptr;
    settingsDialog.SetActive(false);
  }

  // Returns noFurtherProcessing as RouteMessage left it.
  bool Route(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    // Starts as true so that a false result proves RouteMessage wrote the flag; left untouched, it
    // would fail the expectations of false.
    bool noFurtherProcessing = true;
    EXPECT_EQ(RouteMessage(nullptr, message, wParam, lParam, &noFurtherProcessing, nullptr), 0);
    return noFurtherProcessing;
  }

  RecordingScene recordingScene_;
};

// Client point (565, 69): 640 - 170 + 35 + 60 across and 58 + 11 down.
constexpr LPARAM kOnSpinButton = MAKELPARAM(640 - 170 + 35 + 60, 58 + 11);
constexpr LPARAM kOnTheCloud = MAKELPARAM(320, 240);

// rotationAnimation starts true, so finding it false shows that the press and release together
// made one click.
TEST_F(Routing, PressAndReleaseOnAHudButtonAreTakenAndNeverReachTheScene) {
  EXPECT_TRUE(Route(WM_LBUTTONDOWN, MK_LBUTTON, kOnSpinButton));
  EXPECT_TRUE(Route(WM_LBUTTONUP, 0, kOnSpinButton));
  EXPECT_TRUE(recordingScene_.seen.empty());
  EXPECT_FALSE(recordingScene_.rotationAnimation) << "the click reached the spin button";
}

TEST_F(Routing, MessagesTheHudDoesNotTakeReachTheScene) {
  EXPECT_FALSE(Route(WM_LBUTTONDOWN, MK_LBUTTON, kOnTheCloud));
  EXPECT_FALSE(Route(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), kOnTheCloud));
  // The hot key acts on the key going down, so the release of F2 passes through to the scene.
  EXPECT_FALSE(Route(WM_KEYUP, VK_F2));
  ASSERT_EQ(recordingScene_.seen.size(), 3u);
  EXPECT_EQ(recordingScene_.seen[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(recordingScene_.seen[1].message, WM_MOUSEWHEEL);
  EXPECT_EQ(recordingScene_.seen[2].message, WM_KEYUP);
}

TEST_F(Routing, F2OpensTheSettingsDialogThroughTheHudsHotKey) {
  EXPECT_TRUE(Route(WM_KEYDOWN, VK_F2));
  EXPECT_TRUE(settingsDialog.IsActive());
  EXPECT_TRUE(recordingScene_.seen.empty());
}

// The flag stays false here although the scene sees nothing, so false does not by itself mean that
// the scene got the message. The spin flag shows that the HUD missed the click too.
TEST_F(Routing, WhileTheSettingsDialogIsShownNeitherHudNorSceneSeesAnything) {
  settingsDialog.SetActive(true);
  EXPECT_FALSE(Route(WM_LBUTTONDOWN, MK_LBUTTON, kOnSpinButton));
  EXPECT_FALSE(Route(WM_LBUTTONUP, 0, kOnSpinButton));
  EXPECT_FALSE(Route(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), kOnTheCloud));
  EXPECT_TRUE(recordingScene_.seen.empty());
  EXPECT_TRUE(recordingScene_.rotationAnimation);
  EXPECT_TRUE(settingsDialog.IsActive());

  // While the dialog is shown, F2 closes it again, and the message is still left open for further
  // processing.
  EXPECT_FALSE(Route(WM_KEYDOWN, VK_F2)) << "the framework handles the key as well";
  EXPECT_FALSE(settingsDialog.IsActive());
}

// The settings dialog hides the cloud but stops nothing: the scene's time, spin and camera
// go on under it.
TEST_F(Routing, TheSceneKeepsMovingWhileTheSettingsDialogIsShown) {
  settingsDialog.SetActive(true);
  UpdateFrame(2.5, 0.016f, nullptr);
  settingsDialog.SetActive(false);
  UpdateFrame(2.6, 0.016f, nullptr);
  // The times are handed through unchanged, so the doubles can be compared exactly; an update
  // skipped under the dialog would leave just 2.6.
  EXPECT_EQ(recordingScene_.updatedAt, (std::vector<double>{2.5, 2.6}));
}

TEST_F(Routing, HudEventsActOnTheirButtonIdOnly) {
  struct Case {
    int controlId;
    bool rotationAfter;
    bool settingsShownAfter;
  };
  // The ids 0, 4 and -1 stand for no action: the spin stays on and the dialog stays hidden.
  const Case cases[] = {
      {ButtonToggleRotation, false, false},
      {ButtonChangeDevice, true, true},
      {0, true, false},
      {4, true, false},
      {-1, true, false},
  };
  for (const Case& c : cases) {
    // A new scene for each row starts with the spin on, so a toggle in one row cannot colour the
    // next.
    RecordingScene fresh;
    scene = &fresh;
    settingsDialog.SetActive(false);
    HandleHudEvent(EVENT_BUTTON_CLICKED, c.controlId, nullptr, nullptr);
    EXPECT_EQ(fresh.rotationAnimation, c.rotationAfter) << "id " << c.controlId;
    EXPECT_EQ(settingsDialog.IsActive(), c.settingsShownAfter) << "id " << c.controlId;
  }
}

TEST_F(Routing, SpinButtonTwiceRestoresTheSpinAndDoesNothingWithoutAScene) {
  HandleHudEvent(EVENT_BUTTON_CLICKED, ButtonToggleRotation, nullptr, nullptr);
  HandleHudEvent(EVENT_BUTTON_CLICKED, ButtonToggleRotation, nullptr, nullptr);
  EXPECT_TRUE(recordingScene_.rotationAnimation);
  // With no scene there is nothing to compare; the test passes if the call returns without
  // touching the null pointer.
  scene = nullptr;
  HandleHudEvent(EVENT_BUTTON_CLICKED, ButtonToggleRotation, nullptr, nullptr);
}

}  // namespace
