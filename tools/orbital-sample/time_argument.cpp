// Numbers read with ReadDouble, the same in every locale and C++ library; one rounding per
// unit.
#include "time_argument.h"

#include <charconv>
#include <cmath>

#include "number_text.h"

namespace orbital {
namespace {

// Turns a typed time into atomic units. ParseTime strips at most one known suffix, reads what is
// left as a number and converts it through attoseconds; ParseTimeArgument turns its empty result
// into a sentence quoting the input.
struct TimeUnit {
  std::string_view suffix;
  double attoseconds;  // 0 for the atomic unit itself
};

constexpr TimeUnit units[] = {{"au", 0}, {"as", 1}, {"fs", 1e3}, {"ps", 1e6}};

}  // namespace

std::optional<double> ParseTime(std::string_view text) {
  double factor = 0;
  for (const TimeUnit& unit : units) {
    // The strict size test leaves a bare "fs" unstripped, so a unit without a number never becomes
    // an empty one.
    if (text.size() > unit.suffix.size() && text.ends_with(unit.suffix)) {
      text.remove_suffix(unit.suffix.size());
      factor = unit.attoseconds;
      break;
    }
  }
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = ReadDouble(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // 0.2fs gives 0.2 * 1000 / 24.1888, about 8.27.
  const double time = factor == 0 ? value : value * factor / attosecondsPerAtomicUnit;
  // The product can overflow, as 1e305ps does.
  if (!std::isfinite(time)) return std::nullopt;
  return time;
}

ParsedTime ParseTimeArgument(std::string_view text) {
  const std::optional<double> time = ParseTime(text);
  if (!time)
    return {0,
            "the time must be a number of atomic units or a number with a unit (as in 8, 150as "
            "or 0.2fs), not '" + std::string(text) + "'"};
  return {*time, {}};
}

}  // namespace orbital
