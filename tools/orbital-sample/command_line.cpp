// Option parsing with std::from_chars and ReadDouble, which read numbers the same in every
// locale.
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "hybrid_orbitals.h"
#include "number_text.h"
#include "orbital_names.h"
#include "progress_bar.h"
#include "state_expression.h"
#include "time_argument.h"
#include "whole_number.h"

namespace orbital {
namespace {

// Overload resolution picks the reader: a double matches the plain function below exactly and goes
// to ReadDouble, while integer types come here. Both report a from_chars_result, so ParseNumber
// checks either in the same way.
template <class Integer>
std::from_chars_result ReadNumber(const char* first, const char* last, Integer& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
  return ReadDouble(first, last, value);
}

// Accepts the text only when the number takes up all of it. "12" gives 12, but "12x" stops at the
// x and gives nothing, as do " 12" and, for integers, "+12", because std::from_chars skips neither
// blanks nor a plus sign.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = ReadNumber(text.data(), end, value);
  // A value too large for the type arrives here as an error code (result_out_of_range), so it is
  // refused rather than clamped or wrapped.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Walks the arguments, filling the options; returns the first problem met.
class Parser {
 public:
  // Only a reference to the arguments is kept, so the vector must outlive the parser.
  explicit Parser(const std::vector<std::string_view>& arguments) : arguments(arguments) {}

  // Works in two passes and then a final check. The options are filled as the arguments are met,
  // so after a problem they hold whatever came before it and the returned text has to be looked at
  // first.
  std::string Run(CommandOptions& options) {
    // Help is looked for before anything is parsed, so it wins wherever it stands, even behind a
    // faulty option or where a value is expected, and no orbital needs to be given with it.
    for (std::string_view argument : arguments) {
      if (argument == "--help" || argument == "-h") {
        options.showHelp = true;
        return {};
      }
    }
    // The index is a member because an option that takes a value moves it on in NextValue. With
    // "--n 2 --l 1", handling index 0 leaves it at 1, and the loop's own step then lands on "--l"
    // at 2.
    for (position = 0; position < arguments.size(); ++position) {
      const std::string problem = TakeArgument(options);
      if (!problem.empty()) return problem;
    }
    return Complete(options);
  }

 private:
  // Options may come in any order and before or after the state. A repeated option overwrites its
  // earlier value, whereas a second state is refused, since it is most likely an unquoted sum such
  // as 2s + 2p_x.
  std::string TakeArgument(CommandOptions& options) {
    const std::string_view argument = arguments[position];
    if (argument == "--n") return TakeQuantumNumber(argument, numbers.n, givenN);
    if (argument == "--l") return TakeQuantumNumber(argument, numbers.l, givenL);
    if (argument == "--m") return TakeQuantumNumber(argument, numbers.m, givenM);
    if (argument == "--count") return TakeCount(options);
    if (argument == "--seed") return TakeSeed(options);
    if (argument == "--scale") return TakeScale(options);
    if (argument == "--time") return TakeTime(options);
    if (argument == "--axes") return TakeAxes(options);
    if (argument == "-o") return TakeOutputPath(options);
    // This test has to follow the known options and precede the state name, otherwise a mistyped
    // option would be reported as a bad orbital.
    if (IsOption(argument)) return "unknown option '" + std::string(argument) + "'";
    if (!stateName.empty())
      return "more than one orbital given ('" + stateName + "' and '" + std::string(argument) +
             "'); quote a sum as one argument, as in \"2s + 2p_x\"";
    stateName = argument;
    return {};
  }

  // "-x" and "--x" are options; "-2s" and "- 2p_z" are states with a sign in front.
  static bool IsOption(std::string_view argument) {
    // A lone "-" is no option, so in an unquoted "2s - 2p_x" it reaches the message about quoting
    // sums.
    if (argument.size() < 2 || argument[0] != '-') return false;
    const char next = argument[1];
    return next == '-' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
  }

  // The argument after the option at `position`, or nothing at the end of the line.
  std::optional<std::string_view> NextValue() {
    // The value is taken whatever it looks like, so that "--m -1" works. The price is that "--n
    // --l" reads "--l" as the value of --n, which then fails as not an integer.
    if (position + 1 >= arguments.size()) return std::nullopt;
    return arguments[++position];
  }

  static std::string MissingValue(std::string_view option) {
    return "option " + std::string(option) + " needs a value";
  }

  // Checks only that the value is an integer. The ranges depend on one another (l on n, m on l)
  // and the options come in any order, so Complete checks them once all are known.
  std::string TakeQuantumNumber(std::string_view option, int& number, bool& given) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue(option);
    const std::optional<int> parsed = ParseNumber<int>(*value);
    if (!parsed)
      return "option " + std::string(option) + " needs an integer, not '" + std::string(*value) +
             "'";
    number = *parsed;
    // The flag tells an explicit "--l 0" from an absent one, which the number alone cannot.
    given = true;
    return {};
  }

  std::string TakeCount(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--count");
    const std::optional<std::uint64_t> count = ParseWholeNumber(*value);
    // Read by ParseWholeNumber rather than ParseNumber, whose integer form would stop at the e of
    // "1e6".
    if (!count || *count == 0)
      return "the count must be a whole number of points such as 100000 or 1e6, at least 1, not '" +
             std::string(*value) + "'";
    options.count = *count;
    return {};
  }

  std::string TakeSeed(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--seed");
    const ParsedSeed seed = ParseSeed(*value);
    // Stored even when the text was bad: ParseSeed then supplies the default seed, and the error
    // returned next ends the parsing.
    options.seed = seed.seed;
    return seed.error;
  }

  std::string TakeScale(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--scale");
    const std::optional<double> scale = ParseNumber<double>(*value);
    // The finiteness test is needed beside the sign test, because NaN compares false with
    // everything and would pass "<= 0", as infinity would.
    if (!scale || !std::isfinite(*scale) || *scale <= 0)
      return "the scale must be a positive number, not '" + std::string(*value) + "'";
    options.scale = *scale;
    return {};
  }

  std::string TakeTime(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--time");
    const ParsedTime time = ParseTimeArgument(*value);
    options.time = time.time;
    return time.error;
  }

  std::string TakeAxes(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    if (!value) return MissingValue("--axes");
    if (*value == "z-up") {
      options.axes = AxisOrder::zUp;
    } else if (*value == "physics") {
      options.axes = AxisOrder::physics;
    } else {
      return "the axes must be 'z-up' or 'physics', not '" + std::string(*value) + "'";
    }
    return {};
  }

  std::string TakeOutputPath(CommandOptions& options) {
    const std::optional<std::string_view> value = NextValue();
    // An empty path, as an unset shell variable in quotes gives, counts as a missing value.
    if (!value || value->empty()) return MissingValue("-o");
    options.outputPath = *value;
    return {};
  }

  // Runs after the last argument, since only then is it known whether the state came as a name or
  // as numbers. Either way options.state ends up as a list of complex terms.
  std::string Complete(CommandOptions& options) {
    const bool givenNumbers = givenN || givenL || givenM;
    if (!stateName.empty() && givenNumbers)
      return "give either an orbital name or --n/--l/--m, not both";
    // Here no name was given, so --n is required. "--l 1" alone gets the message that names --n,
    // and an empty command line the general one.
    if (stateName.empty() && !givenN)
      return givenNumbers ? "--l and --m need --n" : "no orbital given";
    if (stateName.empty()) {
      // The numbers are checked before SingleState builds a state from them; "--n 2 --l 2" is
      // caught here, as l must stay below n.
      const std::string invalid = DescribeInvalidState(numbers);
      if (!invalid.empty()) return invalid;
      options.state = ToComplex(SingleState(numbers));
      return {};
    }
    ParsedStateExpression expression = ParseStateExpression(stateName);
    // The terms are moved out before the error is known, so they mean something only when the
    // returned text is empty.
    options.state = std::move(expression.terms);
    return expression.error;
  }

  const std::vector<std::string_view>& arguments;
  std::size_t position = 0;
  std::string stateName;
  OrbitalState numbers;
  bool givenN = false, givenL = false, givenM = false;
};

// One line of the help per subshell letter, named with the lowest principal number.
std::string NameLines() {
  std::string lines;
  // A subshell l first exists at n = l + 1, so the four lines start from 1s, 2p, 3d and 4f.
  for (int l = 0; l <= 3; ++l) {
    lines += " ";
    for (const std::string& name : OrbitalNamesOfSubshell(l + 1, l)) lines += " " + name;
    lines += "\n";
  }
  return lines;
}

// "  sp3   (-2s + 2p_x + 2p_y + 2p_z)/2    lobe toward (1,1,1)/sqrt(3)", aligned.
std::string HybridLines() {
  std::string lines;
  for (const HybridOrbital& hybrid : HybridOrbitals()) {
    std::string line = "  " + std::string(hybrid.name);
    // resize pads with blanks up to a fixed column but would also cut a longer text, so a name may
    // take at most 6 characters after the indent and an expansion at most 32. For sp3 the 28
    // characters of the expansion end at column 36, and 4 blanks follow.
    line.resize(8, ' ');
    line += hybrid.expansion;
    line.resize(40, ' ');
    lines += line + "lobe toward " + std::string(hybrid.lobe) + "\n";
  }
  return lines;
}

}  // namespace

// Takes plain digits only: "1e6" is refused, unlike for --count, and so are "-1" and anything
// above 2^64 - 1. On failure the seed returned is the default one, so the error text is the only
// sign of it.
ParsedSeed ParseSeed(std::string_view text) {
  const std::optional<std::uint64_t> seed = ParseNumber<std::uint64_t>(text);
  if (!seed)
    return {defaultSeed, "the seed must be a whole number from 0 to 18446744073709551615, not '" +
                             std::string(text) + "'"};
  return {*seed, {}};
}

// The parser lives only for this one statement, within the lifetime of the arguments it refers to.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  parsed.error = Parser(arguments).Run(parsed.options);
  return parsed;
}

// Limits, defaults and the orbital and hybrid lists are put in from the program's own constants
// and tables, so they follow a change there. The prose between them is fixed text and has to be
// kept in step by hand.
std::string HelpText() {
  const std::string maxN = std::to_string(maxPrincipalQuantumNumber);
  const std::string count = std::to_string(defaultPointCount);
  const std::string seed = std::to_string(defaultSeed);
  std::string text =
      "Usage: orbital-sample STATE [options]\n"
      "       orbital-sample --n N [--l L] [--m M] [options]\n"
      "\n"
      "Writes points drawn independently from |psi|^2 of a state of hydrogen's\n"
      "electron at a time (0 unless --time is given), one a line as \"x y z sign\": the\n"
      "position in Bohr radii times the scale and the sign of the real part of psi\n"
      "there (1, -1, or 0 on a node). The file's axes are the viewer's: its x is\n"
      "physics x (right), its y physics z (up), its z physics y (away from the\n"
      "viewer's start view), so z stands up as texts draw it and the right-handed\n"
      "frame is not mirrored; --axes physics writes x, y, z as they are.\n"
      "\n"
      "STATE is one orbital or a superposition: terms [COEF*]NAME joined by + or -,\n"
      "blanks allowed (quote the sum), as in \"2s + 2p_x\", \"0.5*3d_xy - (4,3,1)\" or\n"
      "\"2p_x + i*2p_y\". COEF is a real number, an imaginary one (i, 2i, 1e-3i) or a\n"
      "complex one in parentheses, (0.6+0.8i); default 1. The coefficients are scaled\n"
      "so that their squared magnitudes sum to 1. Terms of one state are merged, their\n"
      "coefficients are added (\"sp3 + 0.5*2s\" leaves the three 2p terms). NAME is\n"
      "(n,l,m) for any real orbital, [n,l,m] for an eigenstate of L_z (below), or one\n"
      "of these names with any principal number (5s, 7d_xy, ...):\n";
  text += NameLines();
  text += "or a hybrid of the n = 2 shell, one lobe each, positive:\n";
  text += HybridLines();
  text +=
      "\n"
      "The phases, on which the shape of a sum depends: R_nl > 0 just outside the\n"
      "nucleus (so 2s is negative beyond its node at 2 Bohr radii, where most of it\n"
      "lies, and a hybrid takes -2s, positive there, to add to the positive lobes of\n"
      "its p terms); the angular parts are real harmonics without the Condon-Shortley\n"
      "phase, z the quantisation axis: 2p_x > 0 where x > 0, 3d_xy > 0 where xy > 0,\n"
      "m > 0 the cos(m phi) orbital, m < 0 the sin(|m| phi) one. [n,l,m] is R_nl\n"
      "times the harmonic with e^(i m phi), in the same phase: [n,l,0] = (n,l,0) and,\n"
      "for m > 0, [n,l,m] = ((n,l,m) + i (n,l,-m))/sqrt(2) and\n"
      "[n,l,-m] = ((n,l,m) - i (n,l,-m))/sqrt(2); so \"2p_x + i*2p_y\" is [2,1,1]. (With\n"
      "the Condon-Shortley phase, [n,l,m] would take a factor (-1)^m for m > 0.)\n"
      "\n"
      "In time each term turns with its energy: psi(t) = sum of c e^(-i E_n t) psi_nlm,\n"
      "E_n = -1/(2 n^2) hartree. Terms of different n make the cloud move (1s + 2p_z\n"
      "sloshes along z); a phase alone turns the sign pattern ([2,1,1]'s turns about z\n"
      "by the angle E_2 t). A state whose real part is zero everywhere, as i*2p_z at\n"
      "time 0, has the sign 0 at every point.\n"
      "\n"
      "Options:\n";
  text += "  --n N, --l L, --m M  quantum numbers: 1 <= N <= " + maxN + ", 0 <= L < N, |M| <= L\n";
  text += "                       (L and M default to 0)\n";
  text +=
      "  --count N            number of points, such as 100000 or 1e5 (default " + count + ",\n"
      "                       what the viewer reads); from " + std::to_string(progressBarMinimumCount) + " on, about how\n"
      "                       large the file will be is said first, and a file that\n"
      "                       would not fit its file system's free space is refused\n";
  text += "  --seed S             seed of the random numbers (default " + seed + "); the same\n";
  text +=
      "                       seed gives the same file on every machine\n"
      "  --scale K            coordinates are Bohr radii times K; by default the scale\n"
      "                       at which the sphere holding 95 % of the state's\n"
      "                       probability looks as large in the viewer's start view as\n"
      "                       2s's at 0.22, the shipped files' scale (printed on\n"
      "                       standard error); give K to compare the sizes of clouds\n"
      "  --time T             the state at time T (default 0): atomic units of time\n"
      "                       (hbar/E_h, 24.188843 as), or with a unit: 150as, 0.2fs,\n"
      "                       1ps (8au is 8)\n"
      "  --axes z-up|physics  the file's axes (default z-up, see above)\n"
      "  -o FILE              write FILE (replaced only when complete) instead of\n"
      "                       standard output\n"
      "  -h, --help           show this text\n";
  return text;
}

}  // namespace orbital
