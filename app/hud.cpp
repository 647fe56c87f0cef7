// HUD set-up, its event handler and the message routing.
#include "app/hud.h"

#include "app/dropped_point_file.h"
#include "app/shell_globals.h"
#include "platform/framework/framework.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// Builds the HUD from a table of buttons and carries out what the user does with it. Messages
// enter through RouteMessage, and a button press that the HUD recognises comes back through
// HandleHudEvent, which acts on the framework, the settings dialog or the scene. Whether the
// settings dialog is active is the state they share: the handler flips it, and the router reads it
// to choose the receiver.
struct ButtonLayout {
  HudButton id;
  LPCWSTR label;
  int y;
  UINT hotkey;
};

// Rows start 24 apart and are 22 high, which leaves a gap of 2; the right edge, 35 + 125 = 160,
// stays inside the 170-wide panel.
constexpr ButtonLayout kHudButtons[] = {
    {ButtonToggleFullScreen, u"Toggle full screen", 10, 0},
    {ButtonChangeDevice, u"Change device (F2)", 34, VK_F2},
    {ButtonToggleRotation, u"Toggle Rotaion Animation", 58, 0},
};
constexpr int kButtonX = 35;
constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 22;

}  // namespace

void AddHudButtons(CDXUTDialog& dialog) {
  for (const ButtonLayout& button : kHudButtons)
    dialog.AddButton(button.id, button.label, kButtonX, button.y, kButtonWidth, kButtonHeight,
                     button.hotkey, false);
}

void SetUpHud() {
  settingsDialog.Init(&dialogResources);
  hud.Init(&dialogResources);
  hud.SetCallback(HandleHudEvent, nullptr);
  AddHudButtons(hud);
}

void HandleHudEvent(UINT, int controlId, CDXUTControl*, void*) {
  switch (controlId) {
    case ButtonToggleFullScreen:
      DXUTToggleFullScreen();
      break;
    case ButtonChangeDevice:
      settingsDialog.SetActive(!settingsDialog.IsActive());
      // The state is read again after the flip, so this runs on opening and not on closing.
      if (settingsDialog.IsActive()) settingsDialog.Refresh();
      break;
    case ButtonToggleRotation:
      if (scene != nullptr) scene->rotationAnimation = !scene->rotationAnimation;
      break;
    default:
      break;
  }
}

LRESULT RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool* noFurtherProcessing, void*) {
  if (message == WM_DROPFILES) {
    ShowDroppedPointFile(reinterpret_cast<HDROP>(wParam));
    *noFurtherProcessing = true;
    return 0;
  }
  *noFurtherProcessing = false;
  if (settingsDialog.IsActive()) {
    settingsDialog.MsgProc(window, message, wParam, lParam);
    // The HUD's own F2 hot key gets no messages while the dialog is shown, so the closing press is
    // handled here.
    if (message == WM_KEYDOWN && wParam == VK_F2) settingsDialog.SetActive(false);
    return 0;
  }
  // The HUD may replace the scene (a full-screen toggle can make a new device), so the
  // scene is looked up only after it.
  *noFurtherProcessing = hud.MsgProc(window, message, wParam, lParam);
  if (*noFurtherProcessing) return 0;
  if (scene != nullptr) scene->HandleMessage(window, message, wParam, lParam);
  return 0;
}

void HandleKey(UINT, bool, bool, void*) {}
