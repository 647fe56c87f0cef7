// One frame of the main loop, and the render-and-present step it shares with WM_PAINT.
#pragma once

// The frame-move callback, then, unless rendering is paused or the window minimised,
// the render callback and Present.
void MakeFrame();

// The render callback with these times, then Present; nothing without a device.
void RenderAndPresent(double time, float elapsedTime);
