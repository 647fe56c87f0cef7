// ID3D10Blob over a byte vector, for compiler messages.
#pragma once

#include <string_view>

#include "platform/d3dx10/effect/effect.h"

namespace fx {

// A blob holding the text and a terminating NUL, with one reference.
ID3D10Blob* CreateTextBlob(std::string_view text);

}  // namespace fx
