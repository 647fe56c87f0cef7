// The surface is built once, before the framework starts, and shared by the export and by
// every device's scene.
#include "tools/orbital-render/wave_pictures.h"

#include <unistd.h>

#include <filesystem>

#include "platform/files/atomic_output_file.h"
#include "platform/framework/framework.h"
#include "progress_bar.h"
#include "time_evolution.h"
#include "tools/orbital-render/slice_scene.h"
#include "tools/orbital-render/surface/mesh_export.h"
#include "tools/orbital-render/surface_scene.h"

namespace {

// Builds the surfaces the options call for, writes the first as a mesh when a file is asked for,
// and supplies the maker of the picture's scene. PrepareSurfaces fills the caller's vector and has
// to run first. The surface maker from PictureScene keeps only a pointer to that vector, so it
// must outlive the scenes and not be changed meanwhile. WriteMeshFile commits its output only when
// the format's writer reports no problem, and failures travel back as text.
std::string WriteMeshFile(const RenderOptions& options, const BoundarySurface& surface) {
  std::error_code failure;
  AtomicOutputFile file(std::filesystem::absolute(options.surface.exportPath, failure).string());
  if (!file.Open()) return file.Error();
  const MeshDescription description{options.state, options.surface.Request().probability,
                                     !orbital::IsReal(options.sampledState)};
  // The three writers share one signature, so the choice is a plain function pointer; a format not
  // named here falls to WriteObj.
  const auto write = options.surface.exportFormat == MeshFormat::Glb   ? WriteGlb
                     : options.surface.exportFormat == MeshFormat::Stl ? WriteStl
                                                                       : WriteObj;
  const std::string problem = write(surface.mesh, description, file.Stream());
  if (!problem.empty()) return options.surface.exportPath + ": " + problem;
  return file.Commit() ? std::string() : file.Error();
}

}  // namespace

// Tests probability rather than WantsMesh, because --export alone writes a file without replacing
// the cloud as the picture.
bool DrawsTheCloud(const RenderOptions& options) {
  return !options.surface.probability && !options.surface.slice;
}

const char* PictureEffectName(const RenderOptions& options) {
  if (options.surface.slice) return "";
  return options.surface.probability ? "surface.fx" : "Kelvorn.fx";
}

std::string PrepareSurfaces(const RenderOptions& options, std::vector<BoundarySurface>* surfaces) {
  if (!options.surface.WantsMesh()) return {};
  // Without --evolve one surface serves all frames, as the spin only turns it.
  const unsigned count = options.evolve ? options.frames : 1;
  // Many frames on a fine grid take a while: a terminal sees them built.
  std::optional<orbital::ProgressBar> progress;
  if (count > 1 && isatty(STDERR_FILENO) != 0) progress.emplace(stderr, count, "orbital-render: surfaces");
  for (unsigned frame = 0; frame < count; ++frame) {
    // Frame f of N is taken at span * f / N: four frames over a span of 8 give 0, 2, 4 and 6. The
    // end of the span is not sampled.
    const orbital::ComplexSuperposition state =
        options.evolve ? orbital::AtTime(options.sampledState, options.stateSpan * frame / options.frames)
                       : options.sampledState;
    std::string error;
    std::optional<BoundarySurface> surface = BuildBoundarySurface(state, options.surface.Request(), &error);
    if (!surface) {
      const std::string at = options.evolve ? " (frame " + std::to_string(frame + 1) + ")" : "";
      return "--state '" + options.state + "'" + at + ": " + error;
    }
    surfaces->push_back(std::move(*surface));
    if (progress) progress->Update(frame + 1);
  }
  if (progress) progress->Finish();
  // Reached only when each surface was built, so a failing frame leaves no export. An evolving
  // state is exported as it is at time 0.
  return options.surface.exportPath.empty() ? std::string() : WriteMeshFile(options, surfaces->front());
}

SceneMaker PictureScene(const RenderOptions& options, const std::vector<BoundarySurface>* surfaces,
                        double scale) {
  if (options.surface.slice) {
    const SliceRequest request{options.sampledState, options.state, *options.surface.slice,
                               options.surface.sliceText, static_cast<int>(options.width),
                               static_cast<int>(options.height)};
    // The request is captured by value, so this maker needs neither options nor surfaces later.
    // The slice is painted anew on each call, and the null pointer says there is no camera to
    // place.
    return [request] { return MadeScene{std::make_unique<SliceScene>(PaintSlice(request)), nullptr}; };
  }
  return [surfaces, scale] {
    std::vector<const SurfaceMesh*> frames;
    for (const BoundarySurface& surface : *surfaces) frames.push_back(&surface.mesh);
    auto scene = std::make_unique<SurfaceScene>(std::move(frames), scale);
    // Both raw pointers are taken before the scene is moved into the result. Moving the unique_ptr
    // does not move the scene, so they hold for as long as it lives, and showFrame must not be
    // called after that.
    SurfaceScene* shown = scene.get();
    CModelViewerCamera* camera = &scene->camera;
    const FrameShower showFrame = [shown](unsigned index) {
      return FAILED(shown->ShowFrame(DXUTGetD3D10Device(), index))
                 ? "frame " + std::to_string(index + 1) + ": its surface could not be uploaded"
                 : std::string();
    };
    // A single surface gets an empty FrameShower, which must be tested before it is called.
    return MadeScene{std::move(scene), camera, surfaces->size() > 1 ? showFrame : FrameShower()};
  };
}
