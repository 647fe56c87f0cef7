// Option parsing with std::from_chars, which reads numbers the same in every locale.
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "orbital_names.h"

namespace orbital {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Walks the arguments, filling the options; returns the first problem met.
class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& arguments) : arguments(arguments) {}

  std::string Run(CommandOptions& options) {
    for (std::string_view argument : arguments) {
      if (argument == "--help" || argument == "-h") {
        options.showHelp = true;
        return {};
      }
    }
    for (position = 0; position < arguments.size(); ++position) {
      const std::string problem = TakeArgument(options);
      if (!problem.empty()) return problem;
    }
    return Complete(options);
  }

 private:
  std::string TakeArgument(CommandOptions& options) {
    const std::string_view argument = arguments[position];
    if (argument == "--n") return TakeQuantumNumber(argument, options.state.n, givenN);
    if (argument == "--l") return TakeQuantumNumber(argument, options.state.l, givenL);
    if (argument == "--m") return TakeQuantumNumber(argument, options.state.m, givenM);
    if (argument == "--count") return TakeCount(options);
    if (argument == "--seed") return TakeSeed(options);
    if (argument == "--scale") return TakeScale(options);
    if (argument == "-o") return TakeOutputPath(options);
    if (argument.size() > 1 && argument.front() == '-')
      return "unknown option '" + std::string(argument) + "'";
    if (!stateName.empty())
      return "more than one orbital given ('" + stateName + "' and '" + std::string(argument) +
             "')";
    stateName = argument;
    return {};
  }

  // The argument after the option at `position`, or nothing at the end of the line.
  std::optional<std::string_view> NextValue() {
    if (position + 1 >= arguments.size()) return std::nullopt;
    return arguments[++position];
  }

  static std::string MissingValue(std::string_view option) {
    return "option " + std::string(option) + " needs a value";
  }

  std::string TakeQuantumNumber(std::string_view option, int& number, bool& given) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue(option);
    const std::optional<int> parsed = ParseNumber<int>(*value);
    if (!parsed)
      return "option " + std::string(option) + " needs an integer, not '" + std::string(*value) +
             "'";
    number = *parsed;
    given = true;
    return {};
  }

  std::string TakeCount(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--count");
    const std::optional<std::uint64_t> count = ParseNumber<std::uint64_t>(*value);
    if (!count || *count == 0)
      return "the count must be a whole number of points, at least 1, not '" + std::string(*value) +
             "'";
    options.count = *count;
    return {};
  }

  std::string TakeSeed(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--seed");
    const std::optional<std::uint64_t> seed = ParseNumber<std::uint64_t>(*value);
    if (!seed)
      return "the seed must be a whole number from 0 to 18446744073709551615, not '" +
             std::string(*value) + "'";
    options.seed = *seed;
    return {};
  }

  std::string TakeScale(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--scale");
    const std::optional<double> scale = ParseNumber<double>(*value);
    if (!scale || !std::isfinite(*scale) || *scale <= 0)
      return "the scale must be a positive number, not '" + std::string(*value) + "'";
    options.scale = *scale;
    return {};
  }

  std::string TakeOutputPath(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value || value->empty()) return MissingValue("-o");
    options.outputPath = *value;
    return {};
  }

  std::string Complete(CommandOptions& options) {
    const bool givenNumbers = givenN || givenL || givenM;
    if (!stateName.empty() && givenNumbers)
      return "give either an orbital name or --n/--l/--m, not both";
    if (stateName.empty() && !givenN)
      return givenNumbers ? "--l and --m need --n" : "no orbital given";
    if (!stateName.empty()) {
      const std::optional<OrbitalState> named = ParseOrbitalName(stateName);
      if (!named)
        return "unknown orbital '" + stateName +
               "' (names look like 1s, 2p_x, 3d_x2-y2, 4f_xyz; any other is --n N --l L --m M)";
      options.state = *named;
    }
    return DescribeInvalidState(options.state);
  }

  const std::vector<std::string_view>& arguments;
  std::size_t position = 0;
  std::string stateName;
  bool givenN = false, givenL = false, givenM = false;
};

// One line of the help per subshell letter, named with the lowest principal number.
std::string NameLines() {
  std::string lines;
  for (int l = 0; l <= 3; ++l) {
    lines += " ";
    for (const std::string& name : OrbitalNamesOfSubshell(l + 1, l)) lines += " " + name;
    lines += "\n";
  }
  return lines;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  parsed.error = Parser(arguments).Run(parsed.options);
  return parsed;
}

std::string HelpText() {
  const std::string maxN = std::to_string(maxPrincipalQuantumNumber);
  const std::string count = std::to_string(defaultPointCount);
  const std::string seed = std::to_string(defaultSeed);
  std::string text =
      "Usage: orbital-sample STATE [options]\n"
      "       orbital-sample --n N [--l L] [--m M] [options]\n"
      "\n"
      "Writes points drawn independently from |psi|^2 of one real orbital of hydrogen,\n"
      "one a line as \"x y z sign\": the position in Bohr radii times the scale and the\n"
      "sign of the wave function there (1, -1, or 0 on a node). z is the quantisation\n"
      "axis; m > 0 is the cos(m phi) orbital, m < 0 the sin(|m| phi) one.\n"
      "\n"
      "STATE is one of these names, with any principal number (5s, 7d_xy, ...):\n";
  text += NameLines();
  text += "For l >= 4 give the quantum numbers instead.\n\nOptions:\n";
  text += "  --n N, --l L, --m M  quantum numbers: 1 <= N <= " + maxN + ", 0 <= L < N, |M| <= L\n";
  text += "                       (L and M default to 0)\n";
  text +=
      "  --count N            number of points (default " + count + ", what the viewer reads)\n";
  text += "  --seed S             seed of the random numbers (default " + seed + "); the same\n";
  text +=
      "                       seed gives the same file on every machine\n"
      "  --scale K            coordinates are Bohr radii times K (default 1)\n"
      "  -o FILE              write FILE (replaced only when complete) instead of\n"
      "                       standard output\n"
      "  -h, --help           show this text\n";
  return text;
}

}  // namespace orbital
