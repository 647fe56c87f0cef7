// The effect pipeline: parse, compile, translate, reflect and link, from source text to
// a ready ID3D10Effect on a device.
#pragma once

#include <string>
#include <string_view>

#include "platform/d3dx10/effect/diagnostics.h"
#include "platform/d3dx10/effect/effect.h"

namespace fx {

struct EffectSource {
  std::string_view text;
  std::string preamble;  // `#define` lines for the macros
};

// Needs the device's GL context current. On success *effect holds one reference; on
// failure it is untouched, the result is negative and diagnostics say why.
HRESULT BuildEffect(const EffectSource& source, ID3D10Device* device, Diagnostics& diagnostics,
                    ID3D10Effect** effect);

}  // namespace fx
