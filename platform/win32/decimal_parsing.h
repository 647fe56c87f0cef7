// std::from_chars for double where the standard library lacks it: emscripten's libc++
// (before LLVM 15) parses only integers. musl's strtod there reads '.' whatever the locale;
// what from_chars refuses (leading blanks, '+', hexadecimal) is refused first.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

inline std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  const std::string text(first, last);
  const bool refused = text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' ||
                       text.find_first_of("xX") != std::string::npos;
  char* end = nullptr;
  const double parsed = refused ? 0.0 : std::strtod(text.c_str(), &end);
  if (refused || end == text.c_str()) return {first, std::errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), std::errc()};
#else
  return std::from_chars(first, last, value);
#endif
}
