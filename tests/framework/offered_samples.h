// Whether the multisample counts the enumeration offers are real: a device is made for
// each and its back buffer's samples are read from OpenGL.
#pragma once

#include <vector>

#include "platform/win32/types.h"

struct OfferedSamples {
  UINT offered;
  int got;  // the back buffer's samples; 1 without multisampling, -1 if no device came up
};

// For each count of the first renderer, in its order; the device is left at 1 sample.
std::vector<OfferedSamples> DevicesForEachOfferedSampleCount();
