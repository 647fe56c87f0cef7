// HLSL whose macros double their text 23 times: 8 million terms, gigabytes in glslang's
// preprocessor, far beyond the compiler's limits.
#pragma once

#include <string>
#include <string_view>

// The macros, then between, then the static constant that expands them all.
std::string MacroBomb(std::string_view between = "");
