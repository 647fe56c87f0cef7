// An image file written frame by frame as the frames are drawn: a PNG still, or an
// animated GIF or WebP that loops for ever.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/orbital-render/image_format.h"
#include "tools/orbital-render/spin_schedule.h"

// width x height x 4 bytes, R G B A, top row first; alpha is ignored (the images are opaque).
using RgbaPixels = std::vector<std::uint8_t>;

class FrameEncoder {
 public:
  virtual ~FrameEncoder() = default;
  // The next frame, in the schedule's order. Empty on success, otherwise what failed.
  virtual std::string AddFrame(const RgbaPixels& pixels) = 0;
  // Completes the file once every frame of the schedule is in; empty on success.
  virtual std::string Finish() = 0;
};

struct EncoderTarget {
  std::FILE* stream;  // written as the frames come
  unsigned width;
  unsigned height;
  const SpinSchedule* schedule;  // how many frames, and each one's duration
};

// A PNG takes one frame.
std::unique_ptr<FrameEncoder> MakePngEncoder(const EncoderTarget& target);
// giflib: every frame with a palette of its own.
std::unique_ptr<FrameEncoder> MakeGifEncoder(const EncoderTarget& target);
// libwebp's animation encoder, lossless.
std::unique_ptr<FrameEncoder> MakeWebPEncoder(const EncoderTarget& target);

std::unique_ptr<FrameEncoder> MakeFrameEncoder(ImageFormat format, const EncoderTarget& target);
