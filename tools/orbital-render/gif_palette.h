// A frame as a GIF stores it: an index per pixel into a palette of at most 256 colours.
#pragma once

#include <gif_lib.h>

#include <vector>

#include "tools/orbital-render/frame_encoder.h"

struct IndexedFrame {
  std::vector<GifColorType> palette;  // a power of two entries, 2 to 256
  std::vector<GifByteType> indices;   // one per pixel, top row first
};

// The cloud's points are single pixels added on black, so a frame holds a few dozen
// colours: with 256 or fewer every colour is kept exactly, both sign hues and each step
// of the glow of dense regions. A frame with more (another effect's gradients) goes
// through giflib's median-cut quantizer. False when the quantizer fails. frame's memory is
// reused from one call to the next.
bool IndexFrame(const RgbaPixels& pixels, unsigned width, unsigned height, IndexedFrame& frame);
