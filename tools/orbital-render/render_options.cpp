// Option parsing with std::from_chars, so the user's locale cannot change the numbers.
#include "tools/orbital-render/render_options.h"

#include <charconv>
#include <cmath>

const char* const kRenderUsage =
    "Usage: orbital-render [POINT_FILE] [options]\n"
    "Renders one frame of the viewer's cloud to a PNG file, without a screen.\n"
    "\n"
    "  POINT_FILE       the orbital point file (default orbital_2s.dat)\n"
    "  --time S         running time of the frame in seconds (default 0)\n"
    "  --size WxH       image size in pixels (default 640x480)\n"
    "  --no-spin        leave the cloud unturned, as with the spin switched off\n"
    "  --effect-dir DIR folder that holds Kelvorn.fx (default: the current folder)\n"
    "  --effect FILE    draw with this effect file instead of Kelvorn.fx\n"
    "  -o FILE          the PNG to write (default orbital.png)\n"
    "  --help           this text\n";

namespace {

constexpr unsigned kLargestSide = 16384;

template <typename Number>
bool ParseWhole(std::string_view text, Number* number) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, *number);
  return !text.empty() && error == std::errc() && last == end;
}

bool ParseSize(std::string_view text, unsigned* width, unsigned* height) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, cross), width) && ParseWhole(text.substr(cross + 1), height) &&
         *width > 0 && *height > 0 && *width <= kLargestSide && *height <= kLargestSide;
}

bool ParseTime(std::string_view text, double* time) {
  return ParseWhole(text, time) && std::isfinite(*time) && *time >= 0.0;
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error) {
  RenderOptions options;
  bool pointFileGiven = false;
  bool effectFolderGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--time" || argument == "--size" || argument == "-o" ||
                            argument == "--effect-dir" || argument == "--effect";
    if (takesValue && i + 1 == arguments.size()) {
      *error = "'" + argument + "' needs a value";
      return std::nullopt;
    }
    auto value = [&]() -> const std::string& { return arguments[++i]; };

    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--no-spin") {
      options.spin = false;
    } else if (argument == "--time") {
      if (!ParseTime(value(), &options.time)) {
        *error = "--time needs a number of seconds, 0 or more, not '" + arguments[i] + "'";
        return std::nullopt;
      }
    } else if (argument == "--size") {
      if (!ParseSize(value(), &options.width, &options.height)) {
        *error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + arguments[i] + "'";
        return std::nullopt;
      }
    } else if (argument == "-o") {
      options.output = value();
    } else if (argument == "--effect-dir") {
      options.effectFolder = value();
      effectFolderGiven = true;
    } else if (argument == "--effect") {
      options.effectFile = value();
    } else if (argument.starts_with("-") && argument != "-") {
      *error = "unknown option '" + argument + "'";
      return std::nullopt;
    } else if (pointFileGiven) {
      *error = "only one point file may be given ('" + options.pointFile + "' and '" + argument + "')";
      return std::nullopt;
    } else {
      options.pointFile = argument;
      pointFileGiven = true;
    }
  }
  if (effectFolderGiven && !options.effectFile.empty()) {
    *error = "--effect and --effect-dir name two effects: give one of them";
    return std::nullopt;
  }
  return options;
}
