// orbital-sample: writes a point file of exact, independent samples of a hydrogen orbital.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_output_file.h"
#include "command_line.h"
#include "orbital_sampler.h"
#include "point_writer.h"
#include "progress_bar.h"
#include "random_source.h"

namespace {

constexpr int exitUsage = 2;
constexpr int exitFailure = 1;

// The shortest text that reads back as the same number ("1e+37", not "1000...000.000000").
std::string ShortestText(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbital-sample: %s\n", message.c_str());
  return exitFailure;
}

// Samples and writes every point; empty on success, otherwise what went wrong.
std::string WritePoints(const orbital::CommandOptions& options, std::FILE* stream,
                        const std::string& streamName) {
  const orbital::OrbitalSampler sampler(options.state);
  orbital::RandomSource random(options.seed);
  orbital::PointWriter writer(stream, options.scale);
  std::unique_ptr<orbital::ProgressBar> progress;
  if (options.count >= orbital::progressBarMinimumCount && isatty(STDERR_FILENO))
    progress = std::make_unique<orbital::ProgressBar>(stderr, options.count);

  for (std::uint64_t i = 0; i < options.count; ++i) {
    if (!writer.Add(sampler.Sample(random)))
      return "a coordinate does not fit a 32-bit float at --scale " + ShortestText(options.scale);
    if (i % 4096 == 0) {
      if (writer.WriteError() != 0) break;  // reported by Flush below
      if (progress) progress->Update(i);
    }
  }
  if (!writer.Flush())
    return "cannot write " + streamName + ": " + std::strerror(writer.WriteError());
  if (progress) progress->Finish();
  return {};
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

  if (options.outputPath.empty()) {
    const std::string problem = WritePoints(options, stdout, "standard output");
    return problem.empty() ? 0 : Fail(problem);
  }
  orbital::AtomicOutputFile file(options.outputPath);
  if (!file.Open()) return Fail(file.Error());
  const std::string problem = WritePoints(options, file.Stream(), options.outputPath);
  if (!problem.empty()) return Fail(problem);
  if (!file.Commit()) return Fail(file.Error());
  return 0;
}
