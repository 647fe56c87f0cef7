// How the cloud is seen: its spin and the camera's projection, shared by every scene that
// is to be framed as the viewer frames the cloud.
#pragma once

#include "camera/model_viewer_camera.h"
#include "platform/win32/types.h"

// 60 degrees per second: t x pi x (1/180) x 60, multiplied in floats from left to right.
float SpinAngle(float seconds);

// The projection for a back buffer of this size and the arcball's window. A back buffer
// with a collapsed side has no aspect ratio: the last projection is kept.
void FitCameraToBackBuffer(CModelViewerCamera& camera, UINT width, UINT height);
