// How far from the cloud orbital-render's eye stands: the viewer's start view, moved along
// its line of sight so that a cloud of another size fills the picture as well.
#pragma once

#include <optional>

#include "camera/model_viewer_camera.h"
#include "complex_superposition.h"

// The start view's distance from the eye to the target.
double StartEyeDistance();

// The distance at which `state` sampled at `scale` fills the picture as it does at its
// fitting scale from the start view; none when that is the start view itself.
std::optional<double> FittedEyeDistance(const orbital::ComplexSuperposition& state, double scale);

// Puts the camera's eye (home and current) on the start view's line of sight, `distance`
// from the target.
void PlaceEye(CModelViewerCamera& camera, double distance);
