// The paths a WM_DROPFILES message carries, as the tests of drops on either platform read
// them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

// Every path of the drop in order, as UTF-8; the drop stays the receiver's to release.
std::vector<std::string> DroppedPaths(HDROP drop);
