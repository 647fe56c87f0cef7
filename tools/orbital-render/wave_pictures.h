// What orbital-render draws and writes for --surface, --slice and --export: the boundary
// surface built (and exported) before the frames, and the scene that draws the picture.
#pragma once

#include <optional>
#include <string>

#include "tools/orbital-render/frame_recording.h"
#include "tools/orbital-render/render_options.h"
#include "tools/orbital-render/surface/boundary_surface.h"

// Whether the picture is the viewer's cloud (neither --surface nor --slice).
bool DrawsTheCloud(const RenderOptions& options);

// The effect file the picture's scene compiles from the effect folder: "Kelvorn.fx" for
// the cloud, "surface.fx" for the surface, "" for a slice (drawn without one).
const char* PictureEffectName(const RenderOptions& options);

// The boundary surface, when the options want it, and its export written; empty on
// success, otherwise what failed (and no export written).
std::string PrepareSurface(const RenderOptions& options, std::optional<BoundarySurface>* surface);

// The scene of --surface (which needs the surface) or --slice, drawn at `scale` viewer
// units per Bohr radius.
SceneMaker PictureScene(const RenderOptions& options, const BoundarySurface* surface, double scale);
