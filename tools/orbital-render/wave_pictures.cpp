// The surface is built once, before the framework starts, and shared by the export and by
// every device's scene.
#include "tools/orbital-render/wave_pictures.h"

#include <filesystem>

#include "platform/files/atomic_output_file.h"
#include "tools/orbital-render/slice_scene.h"
#include "tools/orbital-render/surface/mesh_export.h"
#include "tools/orbital-render/surface_scene.h"

namespace {

std::string WriteMeshFile(const RenderOptions& options, const BoundarySurface& surface) {
  std::error_code failure;
  AtomicOutputFile file(std::filesystem::absolute(options.surface.exportPath, failure).string());
  if (!file.Open()) return file.Error();
  const MeshDescription description{options.state, options.surface.Request().probability};
  const auto write = options.surface.exportFormat == MeshFormat::Glb   ? WriteGlb
                     : options.surface.exportFormat == MeshFormat::Stl ? WriteStl
                                                                       : WriteObj;
  const std::string problem = write(surface.mesh, description, file.Stream());
  if (!problem.empty()) return options.surface.exportPath + ": " + problem;
  return file.Commit() ? std::string() : file.Error();
}

}  // namespace

bool DrawsTheCloud(const RenderOptions& options) {
  return !options.surface.probability && !options.surface.slice;
}

const char* PictureEffectName(const RenderOptions& options) {
  if (options.surface.slice) return "";
  return options.surface.probability ? "surface.fx" : "Kelvorn.fx";
}

std::string PrepareSurface(const RenderOptions& options, std::optional<BoundarySurface>* surface) {
  if (!options.surface.WantsMesh()) return {};
  std::string error;
  *surface = BuildBoundarySurface(options.sampledState, options.surface.Request(), &error);
  if (!*surface) return "--state '" + options.state + "': " + error;
  return options.surface.exportPath.empty() ? std::string() : WriteMeshFile(options, **surface);
}

SceneMaker PictureScene(const RenderOptions& options, const BoundarySurface* surface, double scale) {
  if (options.surface.slice) {
    const SliceRequest request{options.sampledState, options.state, *options.surface.slice,
                               options.surface.sliceText, static_cast<int>(options.width),
                               static_cast<int>(options.height)};
    return [request] { return MadeScene{std::make_unique<SliceScene>(PaintSlice(request)), nullptr}; };
  }
  return [surface, scale] {
    auto scene = std::make_unique<SurfaceScene>(surface->mesh, scale);
    CModelViewerCamera* camera = &scene->camera;
    return MadeScene{std::move(scene), camera};
  };
}
