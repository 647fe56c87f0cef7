// Decimal digits are shifted by the exponent as text, so "1.000000000000000001e18" is the
// exact number it names and no binary rounding comes in between.
#include "whole_number.h"

#include <charconv>
#include <string>

namespace orbital {
namespace {

constexpr std::size_t kMostDigits = 20;  // 2^64 - 1 has 20

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TakeDigits(std::string_view text, std::size_t& at) {
  const std::size_t first = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(first, at - first);
}

// The exponent after 'e', or nothing when it is missing or far too large to matter.
std::optional<long> TakeExponent(std::string_view text, std::size_t& at) {
  if (at == text.size()) return 0;
  if (text[at] != 'e' && text[at] != 'E') return std::nullopt;
  ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::string_view digits = TakeDigits(text, at);
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  long exponent = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  return negative ? -exponent : exponent;
}

}  // namespace

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text) {
  std::size_t at = 0;
  const std::string_view whole = TakeDigits(text, at);
  std::string_view fraction;
  if (at < text.size() && text[at] == '.') fraction = TakeDigits(text, ++at);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  const std::optional<long> exponent = TakeExponent(text, at);
  if (!exponent || at != text.size()) return std::nullopt;

  std::string digits = std::string(whole) + std::string(fraction);
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) return 0;
  long shift = *exponent - static_cast<long>(fraction.size());
  while (shift < 0) {  // digits after the point must be zeros
    if (digits.back() != '0') return std::nullopt;
    digits.pop_back();
    ++shift;
  }
  if (digits.size() + static_cast<std::size_t>(shift) > kMostDigits) return std::nullopt;
  digits.append(static_cast<std::size_t>(shift), '0');
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace orbital
