// The command line of orbital-sample: what to sample, how many points, where to write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "complex_superposition.h"
#include "point_writer.h"

namespace orbital {

inline constexpr std::uint64_t defaultPointCount = 10000;  // what the viewer reads
inline constexpr std::uint64_t defaultSeed = 1;

struct CommandOptions {
  ComplexSuperposition state;  // normalised
  double time = 0;             // of the state, in atomic units
  std::uint64_t count = defaultPointCount;
  std::uint64_t seed = defaultSeed;
  std::optional<double> scale;  // absent: the fitting scale of the state
  AxisOrder axes = AxisOrder::zUp;
  std::string outputPath;  // empty: standard output
  bool showHelp = false;
};

struct ParsedCommandLine {
  CommandOptions options;
  std::string error;  // empty when the command line is usable
};

// Parses the arguments after the program name. With --help anywhere nothing else is
// checked. Otherwise the state is valid, the count at least 1, the scale positive and
// finite and the time finite, or `error` says, in one sentence, what is wrong.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

struct ParsedSeed {
  std::uint64_t seed = defaultSeed;
  std::string error;  // empty when the text is a seed
};

// A --seed value: a whole number from 0 to 2^64 - 1, or `error` says why not.
ParsedSeed ParseSeed(std::string_view text);

// The text --help prints.
std::string HelpText();

}  // namespace orbital
