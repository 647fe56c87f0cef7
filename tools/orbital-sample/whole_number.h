// A whole number as a user writes it on a command line: 1000000, or in scientific
// notation, 1e6 or 2.5e5, when that names a whole number exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbital {

// The number text names, or nothing when it is not a whole number from 0 to 2^64 - 1
// (a sign, a fraction left over, "inf" or anything else than digits, point and exponent).
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text);

}  // namespace orbital
