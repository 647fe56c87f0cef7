// Draws the frames of a spin through the framework's own loop, each read back from the
// back buffer before it is presented and handed to an encoder. All frames share one
// window, one device, one compiled effect and one scene; only the running time changes,
// and the points or the surface when the frames show the state's motion.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "camera/model_viewer_camera.h"
#include "scene/orbital_points.h"
#include "scene/scene.h"
#include "tools/orbital-render/frame_encoder.h"
#include "tools/orbital-render/spin_schedule.h"

// Readies a scene's frame `index` before it is drawn; empty on success, otherwise what failed.
using FrameShower = std::function<std::string(unsigned index)>;

// A scene for a new device, not yet given its resources, and its camera (null for a
// scene without one); a scene whose frames differ says how to show each.
struct MadeScene {
  std::unique_ptr<TDXScene> scene;
  CModelViewerCamera* camera;
  FrameShower showFrame = {};
};
using SceneMaker = std::function<MadeScene()>;

// Fills `vertices` with the points of frame `index`; empty on success, otherwise what failed.
using FramePoints =
    std::function<std::string(unsigned index, std::unique_ptr<OrbitalVertex[]>& vertices)>;

struct RecordingRequest {
  unsigned width;
  unsigned height;
  bool spin;                     // as the viewer's spin switch
  std::optional<double> eyeDistance;  // none: the viewer's start view
  const SpinSchedule* schedule;  // the running time of each frame
  bool stillRunningTime;         // every frame at the schedule's first time instead
  FramePoints framePoints;       // the cloud's; none: every frame draws the point file's
  FrameEncoder* encoder;         // takes every frame
  bool showProgress;             // a bar on standard error
  SceneMaker makeScene = {};     // none: the viewer's cloud
};

// Runs the framework from DXUTInit to DXUTShutdown; the viewer's scene reads dataFilePath
// and "Kelvorn.fx" from the current folder. Empty on success, otherwise what failed.
std::string RecordFrames(const RecordingRequest& request);
