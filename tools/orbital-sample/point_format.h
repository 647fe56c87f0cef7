// One line of the point file, "x y z sign\n", with each float in the shortest form that
// reads back as exactly the same 32-bit float (in the classic locale).
#pragma once

#include <cstddef>

namespace orbital {

// Room for the longest line: three floats of at most 15 characters ("-1.1754944e-38"),
// a sign, three blanks and the line end.
inline constexpr std::size_t maxPointLineLength = 64;

// Writes the line at `out`, which has room for maxPointLineLength characters, and
// returns the end of what was written. The floats must be finite.
char* FormatPointLine(char* out, float x, float y, float z, int sign);

}  // namespace orbital
