// Option parsing with std::from_chars, so the user's locale cannot change the numbers.
#include "tools/orbital-render/render_options.h"

#include <cmath>

#include "state_expression.h"
#include "time_argument.h"
#include "tools/orbital-render/motion_span.h"
#include "tools/orbital-render/whole_text_number.h"

// Turns the argument list into a RenderOptions in two passes. ParseRenderOptions first reads the
// arguments one by one and stops at the first mistake, while Given notes which options were named,
// since a default in RenderOptions looks the same as a typed value. CheckCombination, which ends
// in CheckMotion, then judges the options together and fills in the derived fields such as format,
// drawImage and stateSpan. Because that waits for the last argument, options that depend on each
// other may come in either order. An empty string from ReadValue or a check means success.
const char* const kRenderUsage =
    "Usage: orbital-render [POINT_FILE | --state STATE] [options]\n"
    "Draws the viewer's cloud to an image file without a screen: one frame as a PNG, or\n"
    "the cloud turning once, or a state moving in time (--evolve), looping for ever, as\n"
    "an animated GIF or WebP.\n"
    "\n"
    "  POINT_FILE       the orbital point file (default orbital_2s.dat)\n"
    "\n"
    "Options:\n"
    "  --state STATE    sample the points instead, as orbital-sample STATE would:\n"
    "                   10000 of an orbital or a superposition, such as 3d_z2,\n"
    "                   '2p_x + 2p_y' or '[2,1,1] + i*3s' (see orbital-sample --help)\n"
    "  --seed S         seed of the sampled points (default 1)\n"
    "  --scale K        scale of the sampled points, viewer units per Bohr radius\n"
    "                   (default: the one orbital-sample picks, at which the cloud\n"
    "                   fills the viewer's start view; 2s gets 0.22, the shipped\n"
    "                   point files' scale)\n"
    "  --distance D     the eye's distance from the cloud's centre, in viewer units,\n"
    "                   as the wheel sets it (1 to 100); default: the viewer's start\n"
    "                   view (6.71), or with --state and --scale the distance at\n"
    "                   which that cloud fills the picture as at its own scale\n"
    "  --time S         running time of the (first) frame in seconds, 0 to 131072\n"
    "                   (default 0): the scene keeps time as a 32-bit float, which\n"
    "                   beyond 2^17 s moves in steps of 1/64 s or more\n"
    "  --frames N       an animation of N frames (1 to 300) over one turn of the spin\n"
    "                   (6 s); needs a .gif or .webp file\n"
    "  --size WxH       image size in pixels (default 640x480)\n"
    "  --no-spin        leave the cloud unturned, as with the spin switched off\n"
    "  --evolve         with --state and --frames: the state's motion instead, of the\n"
    "                   cloud or of --surface (a surface per frame, each holding P of\n"
    "                   that frame's |psi|^2): the state at N times spread over the\n"
    "                   time after which it comes back to itself, phase and all (2 pi\n"
    "                   times the least common multiple of its 2 n^2, in atomic\n"
    "                   units), so that the animation loops without a jump; point i of\n"
    "                   every frame is drawn from the same random numbers, so most\n"
    "                   points stay and few move from frame to frame; the spin is off\n"
    "                   unless --spin\n"
    "  --duration T     with --evolve: spread the frames over T of the state's time\n"
    "                   instead, atomic units or with a unit (150as, 0.2fs); needed\n"
    "                   for a state that comes back only after more than 100 turns\n"
    "                   of its fastest phase\n"
    "  --spin           turn the cloud as the viewer does, with --evolve too\n"
    "  --effect-dir DIR folder that holds Kelvorn.fx (default: the current folder)\n"
    "  --effect FILE    draw with this effect file instead of Kelvorn.fx\n"
    "  -o FILE          the image to write, .png, .gif or .webp (default orbital.png);\n"
    "                   replaced only once complete\n"
    "  --help           this text\n";

namespace {

constexpr unsigned kLargestSide = 16384;
// The scene's float time steps by at most 1/128 s below 2^17 s: frames 0.02 s apart (300
// over a turn) stay distinct and even.
constexpr double kLatestTime = 131072.0;
// One less than kLargestSide, so a side of 16384 passes ParseSize and is refused only in
// CheckCombination, once the output's format is known.
constexpr unsigned kLargestWebPSide = 16383;

// Splits at the first 'x': "640x480" gives 640 and 480. The outputs may already be overwritten
// when this returns false, which does no harm because the caller then discards the whole
// RenderOptions.
bool ParseSize(std::string_view text, unsigned* width, unsigned* height) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, cross), width) && ParseWhole(text.substr(cross + 1), height) &&
         *width > 0 && *height > 0 && *width <= kLargestSide && *height <= kLargestSide;
}

// Both ends are allowed. A NaN fails the first comparison and infinity the second, so neither
// needs a test of its own.
bool ParseTime(std::string_view text, double* time) {
  return ParseWhole(text, time) && *time >= 0.0 && *time <= kLatestTime;
}

bool ParseFrames(std::string_view text, unsigned* frames) {
  return ParseWhole(text, frames) && *frames >= 1 && *frames <= kMostFrames;
}

bool ParseScale(std::string_view text, std::optional<double>* scale) {
  double value = 0.0;
  // Infinity is above 0, so only the isfinite test stops it. The optional is set after the checks
  // and stays as it was on failure.
  if (!ParseWhole(text, &value) || !std::isfinite(value) || value <= 0.0) return false;
  *scale = value;
  return true;
}

bool ParseDistance(std::string_view text, std::optional<double>* distance) {
  double value = 0.0;
  // The range is negated as a whole so that a NaN, for which both comparisons are false, is
  // refused; testing for below or above the limits would let it through.
  if (!ParseWhole(text, &value) || !(value >= kNearestEyeDistance && value <= kFarthestEyeDistance))
    return false;
  *distance = value;
  return true;
}

// Which options the command line named, for the checks of their combination.
struct Given {
  bool pointFile = false;
  bool frames = false;
  bool sampling = false;  // --seed or --scale
  bool effectFolder = false;
  bool spinOn = false;   // --spin
  bool spinOff = false;  // --no-spin
  // In atomic units. It stays here because the rest of the program needs only the stateSpan that
  // CheckMotion derives from it.
  std::optional<double> duration;
  // Tells a typed -o from the default orbital.png, which decides whether --export draws an image
  // as well.
  bool output = false;
};

// Keep this list in step with the chain in ReadValue: its last branch takes whatever it has not
// tested for as --effect-dir, so an option added only here would overwrite the effect folder.
bool TakesValue(const std::string& option) {
  for (const char* name : {"--time", "--frames", "--size", "--state", "--seed", "--scale",
                           "--distance", "--duration", "-o", "--effect-dir", "--effect"}) {
    if (option == name) return true;
  }
  return false;
}

// Reads the value of one option that takes one; empty on success, otherwise why not.
std::string ReadValue(const std::string& option, const std::string& value, RenderOptions& options,
                      Given& given) {
  if (option == "--time") {
    if (!ParseTime(value, &options.time))
      return "--time needs a number of seconds from 0 to 131072, not '" + value + "'";
  } else if (option == "--frames") {
    if (!ParseFrames(value, &options.frames))
      return "--frames needs a whole number of frames from 1 to 300, not '" + value + "'";
    // Noted for --frames 1 too, although that equals the default count: it still requires a GIF or
    // WebP file.
    given.frames = true;
  } else if (option == "--size") {
    if (!ParseSize(value, &options.width, &options.height))
      return "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + value + "'";
  } else if (option == "--state") {
    const orbital::ParsedStateExpression parsed = orbital::ParseStateExpression(value);
    if (!parsed.error.empty()) return "--state '" + value + "': " + parsed.error;
    // The text is kept beside the parsed terms because messages quote it and an empty state means
    // that the points come from a file.
    options.state = value;
    options.sampledState = parsed.terms;
  } else if (option == "--seed") {
    if (!ParseWhole(value, &options.seed))
      return "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
    given.sampling = true;
  } else if (option == "--scale") {
    if (!ParseScale(value, &options.scale)) return "--scale needs a positive number, not '" + value + "'";
    given.sampling = true;
  } else if (option == "--distance") {
    if (!ParseDistance(value, &options.distance))
      return "--distance needs a number from 1 to 100, not '" + value + "'";
  } else if (option == "--duration") {
    // The qualifier matters: the ParseTime above reads plain seconds of running time, while this
    // one reads the state's time, with or without a unit.
    given.duration = orbital::ParseTime(value);
    if (!given.duration || *given.duration <= 0)
      return "--duration needs a time above 0, in atomic units or with a unit (as 50, 150as or "
             "1fs), not '" +
             value + "'";
  } else if (option == "-o") {
    options.output = value;
    given.output = true;
  } else if (option == "--effect") {
    options.effectFile = value;
  } else {
    options.effectFolder = value;
    given.effectFolder = true;
  }
  return {};
}

// --evolve and what goes with it; empty when they fit.
std::string CheckMotion(RenderOptions& options, const Given& given) {
  // These two checks stand before the early return because they apply to runs without --evolve as
  // well.
  if (given.spinOn && given.spinOff) return "--spin and --no-spin say opposite things: give one";
  if (given.duration && !options.evolve) return "--duration needs --evolve";
  if (!options.evolve) return {};
  if (options.surface.slice || !options.surface.exportPath.empty())
    return "--evolve moves the cloud or the surface: not with --slice or --export, which show one time";
  if (options.state.empty())
    return "--evolve needs --state: a point file holds the cloud at one time only";
  if (!given.frames) return "--evolve needs --frames N, and a .gif or .webp file";
  // RenderOptions starts with the spin on; with --evolve it is on only if --spin was named.
  options.spin = given.spinOn;
  // Without --duration this is the state's period. By the usage text's rule, 1s + 2s has 2 n^2 of
  // 2 and 8, whose least common multiple is 8, so the span is 16 pi, about 50.3 atomic units; with
  // --frames 10, successive frames lie about 5.03 apart.
  const MotionSpan motion = SpanOfMotion(options.sampledState, given.duration);
  if (!motion.error.empty()) return "--state '" + options.state + "': " + motion.error;
  options.stateSpan = motion.span;
  return {};
}

// What the options say together; empty when they fit.
std::string CheckCombination(RenderOptions& options, const Given& given) {
  if (given.pointFile && !options.state.empty())
    return "give a point file or --state, not both ('" + options.pointFile + "' and --state '" +
           options.state + "')";
  if (given.sampling && options.state.empty()) return "--seed and --scale need --state";
  const std::string surface = CheckSurfaceOptions(options.surface, !options.state.empty(), given.frames);
  if (!surface.empty()) return surface;
  // False only for --export without -o. With neither option the second half makes it true, and the
  // default file is drawn.
  options.drawImage = given.output || options.surface.exportPath.empty();
  if (given.effectFolder && !options.effectFile.empty())
    return "--effect and --effect-dir name two effects: give one of them";
  // Runs even when no image will be drawn; the default orbital.png then passes.
  const std::optional<ImageFormat> format = ImageFormatOfPath(options.output);
  if (!format)
    return "-o needs a file ending in .png, .gif or .webp, not '" + options.output + "'";
  options.format = *format;
  // The reverse is allowed: a .gif or .webp without --frames gets a single frame.
  if (given.frames && !HoldsAnimation(options.format))
    return "--frames needs a .gif or .webp file: a PNG holds one frame ('" + options.output + "')";
  if (options.format == ImageFormat::WebP &&
      (options.width > kLargestWebPSide || options.height > kLargestWebPSide))
    return "a WebP image is at most 16383 pixels a side";
  // Comes last because CheckMotion asks only whether --frames was given; by now the format is
  // known to hold an animation if it was.
  return CheckMotion(options, given);
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error) {
  RenderOptions options;
  Given given;
  // The loop takes a non-empty error as failure, so text left over from the caller would end the
  // run at the first argument.
  error->clear();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The branch is empty because the call has done the work; any error it set is caught at the
    // end of the loop.
    if (ReadSurfaceOption(arguments, i, options.surface, error)) {
    } else if (TakesValue(argument)) {
      *error = i + 1 == arguments.size() ? "'" + argument + "' needs a value"
                                         : ReadValue(argument, arguments[++i], options, given);
    } else if (argument == "--help" || argument == "-h") {
      // Reading goes on after --help, so a mistake in another argument is still reported.
      options.help = true;
    } else if (argument == "--no-spin") {
      options.spin = false;
      given.spinOff = true;
    } else if (argument == "--spin") {
      // Only noted, since spin is already true by default; CheckMotion applies it for --evolve.
      given.spinOn = true;
    } else if (argument == "--evolve") {
      options.evolve = true;
    } else if (argument.starts_with("-") && argument != "-") {
      *error = "unknown option '" + argument + "'";
    } else if (given.pointFile) {
      *error = "only one point file may be given ('" + options.pointFile + "' and '" + argument + "')";
    } else {
      // A lone "-" also ends up here, as a file name.
      options.pointFile = argument;
      given.pointFile = true;
    }
    if (!error->empty()) return std::nullopt;
  }
  // Help skips the combination checks: "--evolve --help" succeeds although --evolve alone lacks
  // its --state.
  if (options.help) return options;
  *error = CheckCombination(options, given);
  if (!error->empty()) return std::nullopt;
  return options;
}
