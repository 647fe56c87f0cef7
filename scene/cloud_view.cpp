/*
 * Computes the cloud's spin in radians, one full turn every six seconds, and fits the camera's
 * projection and window to a back buffer.
 */
#include "scene/cloud_view.h"

float SpinAngle(float seconds) { return seconds * 3.1415927f * 0.0055555557f * 60.0f; }

void FitCameraToBackBuffer(CModelViewerCamera& camera, UINT width, UINT height) {
  if (width > 0 && height > 0) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera.SetProjection(0.7853982f, aspect, 0.1f, 100.0f);
  }
  camera.SetWindowSize(static_cast<INT>(width), static_cast<INT>(height), 0.9f);
}
