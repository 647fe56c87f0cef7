// The settings dialog end to end with the framework on SDL's offscreen video driver:
// opened, a setting changed through its controls, OK or Cancel, and the device callbacks
// that follow, as the shell's callbacks record them.
#include "platform/framework/dialogs/settings_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mesa_leaks.h"
#include "platform/framework/dialogs/dialog_resource_manager.h"
#include "platform/framework/dialogs/resource_cache.h"
#include "platform/framework/dialogs/settings_choices.h"
#include "platform/framework/dialogs/settings_main_page.h"
#include "platform/framework/dialogs/settings_revert_page.h"
#include "platform/framework/framework.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"
#include "tests/support/offscreen_video.h"

namespace {

// What the viewer's shell keeps for the dialogs, and the callbacks it went through.
struct Shell {
  // Declared before the settings dialog, which is given a pointer to it, so it is destroyed after
  // the dialog.
  CDXUTDialogResourceManager resources;
  CD3DSettingsDlg settings;
  std::vector<std::string> transcript;
};

// The callbacks are plain functions and reach the shell through this pointer. It has to be set
// before the framework can call them and stay valid until DXUTShutdown has returned.
Shell* shell = nullptr;

// Returning true lets the proposed settings go ahead unchanged.
bool AdjustDeviceSettings(DXUTDeviceSettings*, void*) {
  shell->transcript.push_back("AdjustDeviceSettings");
  return true;
}

// The shared resources are made first because the settings dialog is built on them. If they fail,
// the dialog's step is skipped and the error goes back to the framework.
HRESULT CreateDeviceObjects(ID3D10Device* device, const DXGI_SURFACE_DESC*, void*) {
  shell->transcript.push_back("CreateDeviceObjects");
  const HRESULT result = shell->resources.OnD3D10CreateDevice(device);
  return FAILED(result) ? result : shell->settings.OnD3D10CreateDevice(device);
}

// Same order as at creation: the resource manager learns the new size before the dialog does, and
// the first failure is the one returned.
HRESULT ResizeDeviceObjects(ID3D10Device* device, IDXGISwapChain*, const DXGI_SURFACE_DESC* desc,
                            void*) {
  shell->transcript.push_back("ResizeDeviceObjects");
  const HRESULT result = shell->resources.OnD3D10ResizedSwapChain(device, desc);
  return FAILED(result) ? result : shell->settings.OnD3D10ResizedSwapChain(device, desc);
}

void ReleaseSwapChainObjects(void*) {
  shell->transcript.push_back("ReleaseSwapChainObjects");
  shell->resources.OnD3D10ReleasingSwapChain();
}

// Both holders of device objects let go before the cache they share is emptied.
void DestroyDeviceObjects(void*) {
  shell->transcript.push_back("DestroyDeviceObjects");
  shell->resources.OnD3D10DestroyDevice();
  shell->settings.OnD3D10DestroyDevice();
  DXUTGetGlobalResourceCache().OnDestroyDevice();
}

class SettingsDialogEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The video driver and the environment have to be settled before DXUTInit, so that the test
    // does not depend on the settings of whoever runs it.
    UseOffscreenSoftwareVideo();
    setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
    unsetenv("ORBITAL_VIEWER_SWITCHES");
    shell_ = std::make_unique<Shell>();
    shell = shell_.get();
    // Creating the device further down already runs the creation and resize callbacks, so they are
    // registered, and the dialog is tied to its resources, before that.
    DXUTSetCallbackDeviceChanging(AdjustDeviceSettings);
    DXUTSetCallbackD3D10DeviceCreated(CreateDeviceObjects);
    DXUTSetCallbackD3D10SwapChainResized(ResizeDeviceObjects);
    DXUTSetCallbackD3D10SwapChainReleasing(ReleaseSwapChainObjects);
    DXUTSetCallbackD3D10DeviceDestroyed(DestroyDeviceObjects);
    shell->settings.Init(&shell->resources);
    ASSERT_TRUE(SUCCEEDED(DXUTInit(false, true, nullptr, false)));
    ASSERT_EQ(DXUTCreateWindow(u"Settings"), S_OK);
    ASSERT_EQ(DXUTCreateDevice(true, 640, 480), S_OK);
    // By now the device exists and its GL driver is loaded. Earlier there would be nothing to pin,
    // as drivers that are not loaded are passed over.
    PinLoadedGlDrivers();
    // The settings the framework really arrived at, which may differ from those asked for; the
    // tests compare against these.
    before_ = DXUTGetDeviceSettings();
    shell->settings.SetActive(true);
    // Drops the entries from creating the device, so a test sees just the callbacks its own
    // actions cause.
    shell->transcript.clear();
  }

  void TearDown() override {
    // Shutting down can still run the release and destroy callbacks, which write to the shell, so
    // the shell goes last.
    DXUTShutdown();
    shell = nullptr;
    shell_.reset();
  }

  CDXUTDialog* Page() { return shell->settings.GetDialogControl(); }

  // Returns whether the dialog took the message, which the tests use to tell a hit from a miss.
  bool Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return shell->settings.MsgProc(DXUTGetHWND(), message, wParam, lParam);
  }

  // A left click a few pixels into the control, in client coordinates (below the caption).
  void Click(CDXUTDialog* page, int controlId) {
    const CDXUTControl* control = page->GetControl(controlId);
    ASSERT_NE(control, nullptr);
    const POINT corner = page->GetLocation();
    // Control positions count from below the caption, which is 18 pixels high, so that is added to
    // y. The click lands 6 pixels in from the left edge and halfway down the control.
    const LPARAM at =
        MAKELPARAM(corner.x + control->GetLocation().x + 6,
                   corner.y + 18 + control->GetLocation().y + control->GetHeight() / 2);
    // A click is a press and a release at the same point, and the dialog has to take both.
    EXPECT_TRUE(Send(WM_LBUTTONDOWN, MK_LBUTTON, at));
    EXPECT_TRUE(Send(WM_LBUTTONUP, 0, at));
  }

  // Opens a combo box with a click and picks the item `steps` below the present one.
  void PickBelow(int comboId, int steps) {
    ASSERT_NO_FATAL_FAILURE(Click(Page(), comboId));
    ASSERT_TRUE(Page()->GetComboBox(comboId)->IsOpen());
    // Each press of the down key moves the selection by one item, and Return then accepts it and
    // closes the list.
    for (int i = 0; i < steps; ++i) Send(WM_KEYDOWN, VK_DOWN, 0);
    Send(WM_KEYDOWN, VK_RETURN, 0);
  }

  std::unique_ptr<Shell> shell_;
  DXUTDeviceSettings before_{};
};

using Transcript = std::vector<std::string>;

TEST_F(SettingsDialogEndToEnd, AVerticalSyncChangeTakesTheSwapChainResizePath) {
  ASSERT_TRUE(Page()->GetCheckBox(SettingsMainPage::kVsync)->GetChecked())
      << "refreshed from the settings";
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kVsync));
  EXPECT_TRUE(shell->transcript.empty()) << "nothing happens before OK";
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  // No destroy or create entry: vertical sync is changed on the existing device, and just what
  // depends on the swap chain is released and sized again.
  EXPECT_EQ(shell->transcript,
            (Transcript{"AdjustDeviceSettings", "ReleaseSwapChainObjects", "ResizeDeviceObjects"}));
  EXPECT_EQ(DXUTGetDeviceSettings().syncInterval, 0u);
  EXPECT_EQ(DXUTGetDeviceSettings().sampleDesc.Count, before_.sampleDesc.Count);
  EXPECT_FALSE(shell->settings.IsActive());
}

TEST_F(SettingsDialogEndToEnd, AMultisamplingChangeMakesANewDevice) {
  const DXUTEnumeration* enumeration = DXUTGetEnumeration();
  ASSERT_NE(enumeration, nullptr);
  const std::vector<UINT>& counts = enumeration->renderers.front().multisampleCounts;
  ASSERT_GE(counts.size(), 2u) << "llvmpipe offers multisampling: the new device goes untested";
  // The box starts on the present count, the first in the list, so one step down is counts[1].
  ASSERT_NO_FATAL_FAILURE(PickBelow(SettingsMainPage::kMultisample, 1));
  EXPECT_EQ(Page()->GetComboBox(SettingsMainPage::kMultisample)->GetSelectedData(), counts[1]);
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  // The sample count cannot be changed on a living device, so the whole cycle runs: what depends
  // on the swap chain goes before the device objects, and both are then made again in the opposite
  // order.
  EXPECT_EQ(shell->transcript,
            (Transcript{"AdjustDeviceSettings", "ReleaseSwapChainObjects", "DestroyDeviceObjects",
                        "CreateDeviceObjects", "ResizeDeviceObjects"}));
  EXPECT_EQ(DXUTGetDeviceSettings().sampleDesc.Count, counts[1]);
  EXPECT_EQ(DXUTGetDeviceSettings().syncInterval, before_.syncInterval);
  EXPECT_NE(shell->resources.Font(), nullptr) << "the dialogs' objects were made on the new device";
  EXPECT_FALSE(shell->settings.IsActive());
}

TEST_F(SettingsDialogEndToEnd, CancelChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kVsync));
  // With a single count on offer there is no item below to pick, so the test makes do with the
  // vertical sync change.
  if (DXUTGetEnumeration()->renderers.front().multisampleCounts.size() > 1) {
    ASSERT_NO_FATAL_FAILURE(PickBelow(SettingsMainPage::kMultisample, 1));
  }
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kCancel));
  EXPECT_TRUE(shell->transcript.empty());
  EXPECT_TRUE(SameDeviceSettings(DXUTGetDeviceSettings(), before_));
  EXPECT_FALSE(shell->settings.IsActive());
  // Opened again, the page shows the settings as they are, not the discarded choice.
  shell->settings.SetActive(true);
  EXPECT_TRUE(Page()->GetCheckBox(SettingsMainPage::kVsync)->GetChecked());
  EXPECT_EQ(Page()->GetComboBox(SettingsMainPage::kMultisample)->GetSelectedData(),
            static_cast<std::intptr_t>(before_.sampleDesc.Count));
}

TEST_F(SettingsDialogEndToEnd, OkWithoutAChangeChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  EXPECT_TRUE(shell->transcript.empty());
  EXPECT_FALSE(shell->settings.IsActive());
}

TEST_F(SettingsDialogEndToEnd, MessagesGoToThePageShownOnly) {
  const CDXUTControl* vsync = Page()->GetControl(SettingsMainPage::kVsync);
  // The point is worked out while the page is open. It is the usual 18 pixel caption plus 10
  // pixels into the check box, as the page sits at the window's corner.
  const LPARAM onVsync = MAKELPARAM(vsync->GetLocation().x + 6, 18 + vsync->GetLocation().y + 10);
  shell->settings.SetActive(false);
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, MK_LBUTTON, onVsync));
  EXPECT_FALSE(Send(WM_LBUTTONUP, 0, onVsync));
  shell->settings.SetActive(true);
  EXPECT_TRUE(Page()->GetCheckBox(SettingsMainPage::kVsync)->GetChecked())
      << "a closed dialog takes nothing";
  // (1, 470) is in the bottom left corner of the 480 pixel high window, where the page has no
  // control. An open page leaves such a click untaken.
  EXPECT_FALSE(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 470))) << "a click on no control";
}

TEST_F(SettingsDialogEndToEnd, ANewFullScreenModeAsksAndGoesBackUnlessKept) {
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kFullScreen));
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  ASSERT_FALSE(DXUTIsWindowed()) << "OK with full screen chosen left the window windowed";
  // OK does not close the dialog this time: the new mode is already in force, and the dialog stays
  // up to ask whether to keep it.
  ASSERT_TRUE(shell->settings.IsActive());
  ASSERT_TRUE(shell->settings.IsShowingRevertPage());
  // The question is a dialog of its own, so the click is placed by that dialog's location and
  // controls and not by the main page's.
  ASSERT_NO_FATAL_FAILURE(Click(shell->settings.GetRevertDialogControl(), SettingsRevertPage::kRevert));
  EXPECT_TRUE(DXUTIsWindowed());
  EXPECT_FALSE(shell->settings.IsActive());
  EXPECT_EQ(DXUTGetDeviceSettings().width, before_.width);
}

TEST_F(SettingsDialogEndToEnd, UnconfirmedFullScreenGoesBackWhenTheTimeIsUp) {
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kFullScreen));
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  ASSERT_FALSE(DXUTIsWindowed()) << "OK with full screen chosen left the window windowed";
  ASSERT_TRUE(shell->settings.IsShowingRevertPage());
  // The countdown advances by the elapsed seconds passed to OnRender, so no real waiting is
  // needed. One second is left after this call, and the 2 seconds below run past the end.
  shell->settings.OnRender(SettingsRevertPage::kSecondsToConfirm - 1.0f);
  EXPECT_FALSE(DXUTIsWindowed()) << "not yet";
  shell->settings.OnRender(2.0f);
  EXPECT_TRUE(DXUTIsWindowed());
  EXPECT_FALSE(shell->settings.IsActive());
}

// Leaving full screen through the dialog comes back at the window's own size, which the
// list then offers among others, not greyed at the display's size.
TEST_F(SettingsDialogEndToEnd, FromFullScreenWindowedComesBackAtTheWindowsOwnSize) {
  // Full screen is entered with the dialog closed, by the framework's toggle, and no question is
  // asked. Opening the dialog afterwards makes the page read the full screen settings.
  shell->settings.SetActive(false);
  ASSERT_EQ(DXUTToggleFullScreen(), S_OK);
  ASSERT_FALSE(DXUTIsWindowed());
  shell->settings.SetActive(true);
  shell->transcript.clear();
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kWindowed));
  const CDXUTComboBox* sizes = Page()->GetComboBox(SettingsMainPage::kResolution);
  // Picking Windowed already selects the size from before full screen, ahead of any OK, and the
  // list can be used again.
  EXPECT_EQ(sizes->GetSelectedData(), PackSize(before_.width, before_.height));
  EXPECT_TRUE(sizes->GetEnabled());
  ASSERT_NO_FATAL_FAILURE(Click(Page(), SettingsMainPage::kOk));
  EXPECT_TRUE(DXUTIsWindowed());
  EXPECT_EQ(DXUTGetDeviceSettings().width, before_.width);
  EXPECT_EQ(DXUTGetDeviceSettings().height, before_.height);
}

}  // namespace
