// A time as the user writes it: a number of atomic units of time, or a number with a unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbital {

// hbar / E_h in attoseconds (CODATA 2018).
inline constexpr double attosecondsPerAtomicUnit = 24.188843265857;

// "8" or "8au" (atomic units), "150as", "0.2fs", "1e-3ps": the time in atomic units, or
// nothing when the text is no finite time of that form.
std::optional<double> ParseTime(std::string_view text);

struct ParsedTime {
  double time = 0;    // in atomic units
  std::string error;  // empty when the text is a time
};

// A --time value, or `error` says, in one sentence, why it is none.
ParsedTime ParseTimeArgument(std::string_view text);

}  // namespace orbital
