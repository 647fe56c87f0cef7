// The compiled shaders the page ships for its own effects: entries of the compile cache's
// format, made at the page's build by the Linux HLSL compiler (orbital-page-shaders) and found
// in the program's file system by the request's bytes, which hold the whole source, its name
// and the compile's options, so an edited effect finds none.
#pragma once

#include <string_view>

namespace fx {

inline constexpr std::string_view kPageShadersIdentity = "orbital-page-shaders 1";
// Where the page's file system holds them.
inline constexpr std::string_view kPageShadersFolder = "/shaders";

}  // namespace fx
