// Encoding on a thread of its own, one frame behind the drawing: while one frame is
// encoded the next is drawn and read back.
#pragma once

#include <memory>

#include "tools/orbital-render/frame_encoder.h"

// Takes frames as encoder does, in order; AddFrame copies the frame and returns once the
// frame before it is encoded, with that frame's error if it failed. Finish waits for the
// last frame, then finishes encoder.
std::unique_ptr<FrameEncoder> EncodeOnAThread(std::unique_ptr<FrameEncoder> encoder);
