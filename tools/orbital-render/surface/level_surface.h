// The surface |psi| = psi* through a grid of |psi|, extracted by OpenVDB's volumeToMesh,
// its vertices then moved onto the exact wave function's level.
#pragma once

#include <optional>
#include <string>

#include "tools/orbital-render/surface/magnitude_grid.h"
#include "tools/orbital-render/surface/state_amplitude.h"
#include "tools/orbital-render/surface/surface_mesh.h"

// The grid's region |psi| > level must close inside its box. Each vertex is moved by
// Newton steps along the gradient of the exact |psi| onto the level, and gets the outward
// normal and the sign of Re psi there. None, with error set, when OpenVDB fails.
std::optional<SurfaceMesh> ExtractLevelSurface(const MagnitudeGrid& grid, double level,
                                               const StateAmplitude& amplitude,
                                               std::string* error);
