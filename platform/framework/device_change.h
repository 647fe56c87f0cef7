// A change of device settings, alike on both platforms: one change at a time, the
// settings adjusted by the device-changing callback first.
#pragma once

#include "platform/framework/framework.h"

// Moves to the settings (the device-changing callback runs first, and may refuse them).
HRESULT ChangeDevice(DXUTDeviceSettings settings);

// The platform's move to the adjusted settings: a new device, or the same one resized.
HRESULT MoveDeviceToSettings(DXUTDeviceSettings settings);

// Why the platform cannot use the settings, or null.
const char* ProblemWithSettings(const DXUTDeviceSettings& settings);
