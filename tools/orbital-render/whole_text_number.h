// Option values read with std::from_chars, so the user's locale cannot change the numbers.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// Whether all of text, and nothing else, is one number, which goes into *number.
template <typename Number>
bool ParseWhole(std::string_view text, Number* number) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, *number);
  return !text.empty() && error == std::errc() && last == end;
}
