// orbital-render: the viewer's scene drawn to an image file without a screen, one frame as
// a PNG, or a turn of the spin or a state's motion as an animated GIF or WebP. The
// framework runs on SDL's offscreen video driver (EGL on Mesa's software renderer); the
// file is written beside its target and takes its place only once complete.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fitting_scale.h"
#include "platform/files/atomic_output_file.h"
#include "platform/files/same_file.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/point_file.h"
#include "scene/point_prefetch.h"
#include "tools/orbital-render/evolving_points.h"
#include "tools/orbital-render/frame_encoder.h"
#include "tools/orbital-render/frame_recording.h"
#include "tools/orbital-render/render_options.h"
#include "tools/orbital-render/sampled_points.h"
#include "tools/orbital-render/scratch_folder.h"
#include "tools/orbital-render/threaded_encoder.h"
#include "tools/orbital-render/view_distance.h"
#include "tools/orbital-render/wave_pictures.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbital-render: %s\n", message.c_str());
  return 2;
}

// The sampled points' scale: the one asked for, or the one at which the state fills the
// start view, as orbital-sample would choose.
double SampledScale(const RenderOptions& options) {
  return options.scale ? *options.scale : orbital::FittingScale(options.sampledState);
}

// The eye's distance: the one asked for, or one that frames a state drawn at a scale of
// the user's; none keeps the viewer's start view. Empty on success, else why not.
std::string ChooseEyeDistance(const RenderOptions& options, std::optional<double>* distance) {
  *distance = options.distance;
  if (options.distance || options.state.empty() || !options.scale) return {};
  *distance = FittedEyeDistance(options.sampledState, *options.scale);
  if (*distance && **distance > kFarthestEyeDistance)
    return "at this --scale the cloud would be framed from beyond the view's far plane (100 "
           "units): give a smaller --scale, or --distance";
  return {};
}

// The name the user gave the point file, for messages.
std::string PointFileName(const RenderOptions& options) {
  return options.state.empty() ? "the point file " + options.pointFile : "the sampled points";
}

orbital::PointFileRequest SampledRequest(const RenderOptions& options) {
  return {options.sampledState, orbital::defaultPointCount, options.seed, SampledScale(options)};
}

// Reads the point file (or the sampled points: the first frame's, when the frames show the
// state's motion) now, so that one that cannot be read fails the run before anything is
// written, and points the scene at it: the scene takes these points as it takes points
// read ahead. Empty on success, otherwise what is missing.
std::string ProvidePoints(const RenderOptions& options, const EvolvingPoints* evolving,
                          SampledPoints& sampled) {
  std::string path;
  std::error_code failure;
  if (!options.state.empty()) {
    const std::string problem =
        evolving ? evolving->Sample(0, sampled) : sampled.Sample(SampledRequest(options));
    if (!problem.empty()) return "--state '" + options.state + "': " + problem;
    path = sampled.Path();
  } else {
    path = fs::absolute(options.pointFile, failure).string();
    // Its name in the scene's buffer would be another file's.
    if (!ExactUtf8(Utf8ToUtf16(path)))
      return "cannot read " + PointFileName(options) + ": its name is not valid UTF-8";
  }
  PointsRead read = ReadPointFile(path);
  if (!read.opened) return "cannot read " + PointFileName(options) + ": " + read.problem;
  if (!HoldDataFilePath(Utf8ToUtf16(path))) return "the point file's path is too long";
  HandOverPoints(path, std::move(read));
  return {};
}

// An output (the image, or the exported mesh) that is one of the inputs would be
// replaced by what was made of it.
std::string RefuseAnInputAsOutput(const RenderOptions& options) {
  const std::string effectName = PictureEffectName(options);
  const std::string effect = effectName.empty()          ? ""
                             : options.effectFile.empty() ? (fs::path(options.effectFolder) / effectName).string()
                                                          : options.effectFile;
  const std::string inputs[][2] = {{options.state.empty() ? options.pointFile : "", "the point file"},
                                   {effect, "the effect file"}};
  const std::string outputs[][2] = {{options.drawImage ? options.output : "", "-o"},
                                    {options.surface.exportPath, "--export"}};
  for (const auto& [output, option] : outputs) {
    for (const auto& [input, what] : inputs) {
      if (!output.empty() && !input.empty() && NameTheSameFile(output, input))
        return option + " " + output + " is " + what + " " + input + ": name another output";
    }
  }
  return {};
}

// The scene loads Kelvorn.fx from the working directory, so an effect file named by path is
// copied under that name into a private folder, which then becomes the working directory.
// Returns the folder to work in, or "" with error set.
std::string EffectFolder(const RenderOptions& options, ScratchFolder& scratch, std::string* error) {
  std::error_code failure;
  const std::string effectName = PictureEffectName(options);
  if (effectName.empty()) return options.effectFolder;
  if (options.effectFile.empty()) {
    if (fs::is_regular_file(fs::path(options.effectFolder) / effectName, failure))
      return options.effectFolder;
    *error = "no " + effectName + " in " + options.effectFolder + " (see --effect-dir)";
    return "";
  }
  if (!fs::is_regular_file(options.effectFile, failure)) {
    *error = "cannot read the effect file " + options.effectFile;
    return "";
  }
  if (!scratch.Make(effectName)) {
    *error = "cannot make a temporary folder";
    return "";
  }
  if (!fs::copy_file(options.effectFile, scratch.Path() / effectName, failure)) {
    *error = "cannot copy the effect file " + options.effectFile + ": " + failure.message();
    return "";
  }
  return scratch.Path().string();
}

// Draws every frame into the open file; empty on success, otherwise what failed.
std::string Render(const RenderOptions& options, std::optional<double> eyeDistance,
                   const FramePoints& framePoints, SceneMaker makeScene, std::FILE* stream) {
  const SpinSchedule schedule(options.time, options.frames, kSpinTurnSeconds);
  const std::unique_ptr<FrameEncoder> encoder = EncodeOnAThread(
      MakeFrameEncoder(options.format, EncoderTarget{stream, options.width, options.height, &schedule}));
  const RecordingRequest request{options.width,
                                 options.height,
                                 options.spin,
                                 eyeDistance,
                                 &schedule,
                                 options.evolve && !options.spin,
                                 framePoints,
                                 encoder.get(),
                                 options.frames > 1 && isatty(STDERR_FILENO) != 0,
                                 std::move(makeScene)};
  const std::string problem = RecordFrames(request);
  return problem.empty() ? encoder->Finish() : problem;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) return Fail(error + "\nTry 'orbital-render --help'.");
  if (options->help) {
    std::fputs(kRenderUsage, stdout);
    std::fputs(kSurfaceUsage, stdout);
    return 0;
  }

  error = RefuseAnInputAsOutput(*options);
  if (!error.empty()) return Fail(error);
  std::optional<double> eyeDistance;
  error = ChooseEyeDistance(*options, &eyeDistance);
  if (!error.empty()) return Fail(error);
  std::vector<BoundarySurface> surfaces;
  error = PrepareSurfaces(*options, &surfaces);
  if (!error.empty()) return Fail(error);
  if (!options->drawImage) return 0;
  SampledPoints sampled;
  std::optional<EvolvingPoints> evolving;
  FramePoints framePoints;
  if (options->evolve && DrawsTheCloud(*options)) {
    evolving.emplace(SampledRequest(*options), options->stateSpan, options->frames);
    framePoints = [&](unsigned index, std::unique_ptr<OrbitalVertex[]>& vertices) {
      return evolving->Vertices(index, sampled, vertices);
    };
  }
  const std::string missing =
      DrawsTheCloud(*options) ? ProvidePoints(*options, evolving ? &*evolving : nullptr, sampled)
                              : "";
  if (!missing.empty()) return Fail(missing);
  ScratchFolder scratch;
  const std::string effectFolder = EffectFolder(*options, scratch, &error);
  if (effectFolder.empty()) return Fail(error);
  std::error_code failure;
  AtomicOutputFile file(fs::absolute(options->output, failure).string());
  if (!file.Open()) return Fail(file.Error());
  if (chdir(effectFolder.c_str()) != 0) return Fail("cannot enter " + effectFolder);

  // No screen and no blocking boxes: messages go to stderr.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  const std::string problem =
      Render(*options, eyeDistance, framePoints,
             DrawsTheCloud(*options) ? SceneMaker()
                                     : PictureScene(*options, &surfaces, SampledScale(*options)),
             file.Stream());
  if (!problem.empty()) {
    const std::string effectNote = options->effectFile.empty() ? ""
                                   : "; " + std::string(PictureEffectName(*options)) +
                                         " in the messages is " + options->effectFile;
    return Fail(options->output + ": " + problem + effectNote);
  }
  if (!file.Commit()) return Fail(file.Error());
  return 0;
}
