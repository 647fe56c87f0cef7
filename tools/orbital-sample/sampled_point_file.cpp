// The sampling loop behind orbital-sample's output, with its progress and its errors.
#include "sampled_point_file.h"

#include <cstring>
#include <memory>

#include "evolved_state_sampler.h"
#include "number_text.h"
#include "progress_bar.h"
#include "random_source.h"

namespace orbital {
// Points go from sampler to writer one at a time. Either error return destroys `progress`
// unfinished, and its destructor ends the bar's line before the caller can print the message.
std::string WritePointFile(const PointFileRequest& request, std::FILE* stream,
                           const std::string& streamName, std::FILE* progressTerminal) {
  const EvolvedStateSampler sampler(request.state, request.time, request.streams);
  RandomSource random(request.seed);
  // With OneForAll each call advances `random` and ignores `i`, so the loop must call this once
  // per point, in order.
  const auto sample = [&](std::uint64_t i) {
    return request.streams == RandomStreams::OneForAll ? sampler.Sample(random)
                                                       : sampler.SampleOfStream(request.seed, i);
  };
  PointWriter writer(stream, request.scale, request.axes);
  std::unique_ptr<ProgressBar> progress;
  if (progressTerminal && request.count >= progressBarMinimumCount)
    progress = std::make_unique<ProgressBar>(progressTerminal, request.count);

  for (std::uint64_t i = 0; i < request.count; ++i) {
    if (!writer.Add(sample(i)))
      return "a coordinate does not fit a 32-bit float at --scale " + ShortestDoubleText(request.scale);
    // True at i = 0 too, so the bar shows at once; 200000 points give 49 checks, the last at
    // 196608.
    if (i % 4096 == 0) {
      if (writer.WriteError() != 0) break;  // reported by Flush below
      if (progress) progress->Update(i);
    }
  }
  if (!writer.Flush())
    return "cannot write " + streamName + ": " + std::strerror(writer.WriteError());
  // Only after a successful flush, so a full bar means the points were written.
  if (progress) progress->Finish();
  return {};
}

}  // namespace orbital
