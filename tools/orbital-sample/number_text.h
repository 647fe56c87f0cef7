// Floating-point numbers to text and back, exactly as std::to_chars and std::from_chars do
// them, in every locale and on every C++ library: the web build's library has these two for
// integers only, and the points must be written to the same bytes everywhere.
#pragma once

#include <charconv>
#include <string>

namespace orbital {

// Room for the longest float text ("-1.1754944e-38").
inline constexpr int maxFloatTextLength = 15;

// std::to_chars(first, last, value) for a finite float: the shortest text that reads back as
// the same float, fixed or scientific, whichever is shorter (fixed on a tie). `last - first`
// must be at least maxFloatTextLength.
std::to_chars_result WriteShortestFloat(char* first, char* last, float value);

// std::from_chars(first, last, value) for a double (the general format): an optional '-',
// digits with an optional point and exponent, or inf, infinity, nan; no '+', blanks or hex.
// A result too large or too small for a double is result_out_of_range, `value` untouched.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// The value rounded, correctly, to `digits` significant decimal digits (at least 1).
double RoundToSignificantDigits(double value, int digits);

// The shortest text in printf's %g style that reads back as the same double ("1e+37").
std::string ShortestDoubleText(double value);

}  // namespace orbital
