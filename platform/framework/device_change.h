// Changes of device settings, alike on both platforms: one change at a time, the
// settings adjusted by the device-changing callback first; chosen settings checked by the
// platform; the full-screen toggle back to the last windowed size.
#pragma once

#include "platform/framework/framework.h"

// Moves to the settings (the device-changing callback runs first, and may refuse them).
HRESULT ChangeDevice(DXUTDeviceSettings settings);

// The platform's move to the adjusted settings: a new device, or the same one resized.
HRESULT MoveDeviceToSettings(DXUTDeviceSettings settings);

// Why the platform cannot use the settings, or null.
const char* ProblemWithSettings(const DXUTDeviceSettings& settings);

// The platform's part of DXUTToggleFullScreen: the full-screen mode, and any matching of
// the toggled settings to what it accepts.
void CompleteToggledSettings(DXUTDeviceSettings* settings);
