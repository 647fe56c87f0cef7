// orbital-sample: writes a point file of exact, independent samples of a hydrogen orbital
// or a superposition of orbitals.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fitting_scale.h"
#include "output_room.h"
#include "platform/files/atomic_output_file.h"
#include "sampled_point_file.h"
#include "time_evolution.h"

namespace {

// Parses the command line, then prints the help or has WritePointFile send the points to standard
// output or to an AtomicOutputFile, which is opened, written and committed in that order. Errors
// go to standard error; the exit status is 2 for an unusable command line and 1 for a failure
// while running.
constexpr int exitUsage = 2;
constexpr int exitFailure = 1;

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbital-sample: %s\n", message.c_str());
  return exitFailure;
}

// The scale asked for, or the one that fits the viewer's start view, which is said so that
// the same file can be made again (or a neighbour at the same scale).
double ChosenScale(const orbital::CommandOptions& options) {
  if (options.scale) return *options.scale;
  const double scale = orbital::FittingScale(options.state, options.time);
  std::fprintf(stderr, "orbital-sample: --scale %g (fits the viewer's start view)\n", scale);
  return scale;
}

// Says what a large count will take and refuses a stream without room for it, then writes.
std::string WritePoints(const orbital::PointFileRequest& request, std::FILE* stream,
                        const std::string& streamName) {
  const std::string full = orbital::AnnounceAndCheckRoom(request, stream, streamName, stderr);
  if (!full.empty()) return full;
  std::FILE* const progressTerminal = isatty(STDERR_FILENO) ? stderr : nullptr;
  return orbital::WritePointFile(request, stream, streamName, progressTerminal);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const orbital::ParsedCommandLine parsed = orbital::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "orbital-sample: %s\nTry 'orbital-sample --help'.\n",
                 parsed.error.c_str());
    return exitUsage;
  }
  const orbital::CommandOptions& options = parsed.options;
  if (options.showHelp) {
    std::fputs(orbital::HelpText().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : exitFailure;
  }

  if (orbital::RealPartVanishes(options.state, options.time))
    std::fprintf(stderr, "orbital-sample: %s\n", orbital::realPartVanishesNotice);
  const orbital::PointFileRequest request{options.state, options.count, options.seed,
                                          ChosenScale(options), options.axes, options.time};
  if (options.outputPath.empty()) {
    const std::string problem = WritePoints(request, stdout, "standard output");
    return problem.empty() ? 0 : Fail(problem);
  }
  AtomicOutputFile file(options.outputPath);
  if (!file.Open()) return Fail(file.Error());
  const std::string problem = WritePoints(request, file.Stream(), options.outputPath);
  if (!problem.empty()) return Fail(problem);
  if (!file.Commit()) return Fail(file.Error());
  return 0;
}
