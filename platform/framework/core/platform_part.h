// What the framework's core asks of the platform it runs on: each platform's framework
// (the SDL one in platform/framework/, the page's in web/) defines every function here.
// Beyond these the core calls only MessageBoxW (win32_sdl on Linux, the page's framework in
// the browser), so the same objects serve both.
#pragma once

#include "platform/framework/core/device_views.h"
#include "platform/framework/core/framework_core.h"
#include "platform/framework/framework.h"

// The running framework's core, inside its platform's state.
FrameworkCore& FrameworkCoreState();

// The platform's current device (its platform state holds it) and swap chain.
DeviceViews& FrameworkDeviceViews();
IDXGISwapChain* FrameworkSwapChain();
// Releasing and destroyed callbacks as due, then the device and its context (the
// platform's).
void DestroyDevice();

// The platform's move to the adjusted settings (see ChangeDevice): a new device, or the
// same one resized.
HRESULT MoveDeviceToSettings(DXUTDeviceSettings settings);
// Why the platform cannot use the settings, or null.
const char* ProblemWithSettings(const DXUTDeviceSettings& settings);
// The platform's part of DXUTToggleFullScreen: the full-screen mode, and any matching of
// the toggled settings to what it accepts.
void CompleteToggledSettings(DXUTDeviceSettings* settings);

// The platform's parts of a frame:
// Presents the back buffer, if a swap chain is (still) there.
void PresentFrame();
// False while the window cannot show a frame (minimised).
bool WindowShowsFrames();
// Closes the framework's window as the user would.
void CloseFrameworkWindow();
