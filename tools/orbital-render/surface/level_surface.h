// One sign's surface psi = +-psi* through a grid of psi, or a complex state's |psi| = psi*
// through a grid of |psi|, extracted by OpenVDB's volumeToMesh, its vertices then moved
// onto the exact wave function's level.
#pragma once

#include <optional>
#include <string>

#include "tools/orbital-render/surface/amplitude_grid.h"
#include "tools/orbital-render/surface/state_amplitude.h"
#include "tools/orbital-render/surface/surface_mesh.h"

// The surface around the region sign psi > level (sign 1 or -1), which must close inside
// the grid's box. Each sign is its own mesh, so the two never join where they come closer
// than a cell (as 2p_z's lobes do at the nucleus). Each vertex is moved by Newton steps
// along the gradient of the exact psi onto the level, and gets the outward normal there.
// A complex state's grid holds |psi|, its sign is 1, and each vertex is coloured by the sign
// of Re psi where it lies.
// None, with error set, when OpenVDB fails.
std::optional<SurfaceMesh> ExtractLevelSurface(const AmplitudeGrid& grid, double level, int sign,
                                               const StateAmplitude& amplitude,
                                               std::string* error);
