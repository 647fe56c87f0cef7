// Changes of device settings, alike on both platforms: one change at a time, the
// settings adjusted by the device-changing callback first; chosen settings checked by the
// platform; the full-screen toggle back to the last windowed size.
#pragma once

#include "platform/framework/framework.h"

// Moves to the settings (the device-changing callback runs first, and may refuse them).
HRESULT ChangeDevice(DXUTDeviceSettings settings);
