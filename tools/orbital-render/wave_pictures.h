// What orbital-render draws and writes for --surface, --slice and --export: the boundary
// surfaces built (and exported) before the frames, and the scene that draws the picture.
#pragma once

#include <string>
#include <vector>

#include "tools/orbital-render/frame_recording.h"
#include "tools/orbital-render/render_options.h"
#include "tools/orbital-render/surface/boundary_surface.h"

// Whether the picture is the viewer's cloud (neither --surface nor --slice).
bool DrawsTheCloud(const RenderOptions& options);

// The effect file the picture's scene compiles from the effect folder: "Kelvorn.fx" for
// the cloud, "surface.fx" for the surface, "" for a slice (drawn without one).
const char* PictureEffectName(const RenderOptions& options);

// The boundary surface, when the options want it, and its export written; with --evolve one
// per frame, of the state at that frame's time, each at the level that holds P of that
// frame's |psi|^2. Empty on success, otherwise what failed (and no export written).
std::string PrepareSurfaces(const RenderOptions& options, std::vector<BoundarySurface>* surfaces);

// The scene of --surface (which needs the surfaces) or --slice, drawn at `scale` viewer
// units per Bohr radius.
SceneMaker PictureScene(const RenderOptions& options, const std::vector<BoundarySurface>* surfaces,
                        double scale);
