// The HUD's three buttons and the routing of window messages between the settings
// dialog, the HUD and the scene.
#pragma once

#include "platform/framework/dialogs/control.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/win32/types.h"

enum HudButton : int {
  ButtonToggleFullScreen = 1,
  ButtonChangeDevice = 2,
  ButtonToggleRotation = 3,
};

// The HUD's three buttons, with their labels, places and hot keys, added to dialog.
void AddHudButtons(CDXUTDialog& dialog);

// Sets up the settings dialog's pages and the HUD with its buttons; once, before the
// window and the device exist.
void SetUpHud();
void HandleHudEvent(UINT event, int controlId, CDXUTControl* control, void* userContext);
// A drop of files shows the last one (ShowDroppedPointFile). The settings dialog sees
// every other message while it is shown; otherwise the HUD, then the scene if the HUD
// did not take the message. Always returns 0.
LRESULT RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool* noFurtherProcessing, void* userContext);
// Keys reach the HUD, the settings dialog and the camera through RouteMessage.
void HandleKey(UINT keyCode, bool keyDown, bool altDown, void* userContext);
