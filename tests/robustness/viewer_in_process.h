// The viewer's shell on the real framework inside a test process, on SDL's offscreen video
// driver: started as wWinMain starts it, then driven frame by frame by the test.
#pragma once

#include <filesystem>

#include "app/device_callbacks.h"
#include "platform/framework/framework.h"

struct ViewerStart {
  const char* switches = "";  // framework switches, blank-separated
  std::filesystem::path workingDirectory = ORBITAL_MEDIA_DIR;  // where Kelvorn.fx is looked for
  // The frame callbacks to register, so that a test can wrap the shell's.
  LPDXUTCALLBACKFRAMEMOVE frameMove = UpdateFrame;
  LPDXUTCALLBACKD3D10FRAMERENDER frameRender = RenderFrame;
};

// Registers the shell's callbacks, initialises the framework, sets up the HUD (once per
// process), creates the window (taking dropped files) and the windowed 640 x 480 device,
// as wWinMain does.
// Message boxes print "caption: text" on stderr. Returns DXUTCreateDevice's result.
HRESULT StartViewer(const ViewerStart& start = {});

// One frame as the main loop makes it: the frame-move and frame-render callbacks at the
// given running time, then the present.
void MakeViewerFrame(double time, float elapsedTime = 0.016f);

// The framework's shutdown: the device's objects go, then the window.
void StopViewer();
