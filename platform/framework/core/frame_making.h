// The main loop's start, one frame of it, and the render-and-present step it shares with
// WM_PAINT.
#pragma once

// Before the first frame: false without a device (the exit code then says so, unless one
// is recorded already); otherwise the running time starts, the first time only.
bool StartMainLoop();

// The frame-move callback, then, unless rendering is paused or the window shows no frames,
// the render callback and Present; after the frame -quitafterframe asks for, the window
// closes. Alike on both platforms (frame_making.cpp).
void MakeFrame();
// The render callback with these times, then Present; nothing without a device.
void RenderAndPresent(double time, float elapsedTime);
