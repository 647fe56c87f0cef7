// Parse stage: reads the effect-level syntax (technique10, pass, state blocks) that the
// HLSL compiler does not know, and blanks it out of the source.
#pragma once

#include <string_view>

#include "platform/d3dx10/effect/diagnostics.h"
#include "platform/d3dx10/effect/parsed_effect.h"

namespace fx {

// Accepts any bytes. On a syntax error records it in diagnostics and returns false.
bool ParseEffect(std::string_view source, Diagnostics& diagnostics, ParsedEffect& parsed);

}  // namespace fx
