// The multisample counts that the current context's display offers for pixel formats like
// the current context's, read from the display's configurations: making a context for each
// count would cost the software rasterizer tens of milliseconds apiece.
#pragma once

#include <vector>

#include "platform/win32/types.h"

// Ascending and distinct, 1 first (no multisampling); {1} when no EGL or GLX context is
// current or its configurations cannot be read.
std::vector<UINT> SampleCountsLikeCurrentContext();
