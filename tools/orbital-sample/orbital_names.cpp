// The table of real-orbital suffixes (the Cartesian polynomial each angular part is
// proportional to) and its parsing.
#include "orbital_names.h"

#include <charconv>

namespace orbital {
namespace {

// Translates between quantum numbers and orbital names through one table, angularNames.
// MatchOrbitalName reads a name at the front of a text, ParseOrbitalName accepts it only if it
// fills the whole text, and the other two functions build names with NameOf. The position of a
// letter in this string is its l, so the order must not change.
constexpr std::string_view shellLetters = "spdf";

struct AngularName {
  int l;
  int m;
  std::string_view suffix;
};

// m > 0 is cos(m phi), m < 0 is sin(|m| phi): x for cos, y for sin.
constexpr AngularName angularNames[] = {
    {0, 0, ""},
    {1, 1, "x"}, {1, -1, "y"}, {1, 0, "z"},
    {2, 0, "z2"}, {2, 1, "xz"}, {2, -1, "yz"}, {2, -2, "xy"}, {2, 2, "x2-y2"},
    {3, 0, "z3"}, {3, 1, "xz2"}, {3, -1, "yz2"}, {3, -2, "xyz"},
    {3, 2, "z(x2-y2)"}, {3, 3, "x(x2-3y2)"}, {3, -3, "y(3x2-y2)"}};

std::string NameOf(int n, const AngularName& angular) {
  std::string name = std::to_string(n);
  name += shellLetters[angular.l];
  if (!angular.suffix.empty()) {
    name += '_';
    name += angular.suffix;
  }
  return name;
}

}  // namespace

std::optional<OrbitalNameMatch> MatchOrbitalName(std::string_view text) {
  // The digit test is needed because from_chars would take a minus sign, and "-2s" would become n
  // = -2.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int n = 0;
  const char* const end = text.data() + text.size();
  const auto [letterPosition, error] = std::from_chars(text.data(), end, n);
  if (error != std::errc() || letterPosition == end) return std::nullopt;
  const std::size_t l = shellLetters.find(*letterPosition);
  if (l == std::string_view::npos) return std::nullopt;
  // Skips the letter and, for l > 0, the underscore: in "2p_x" the letter is at 1 and the suffix
  // starts at 3; in "2s" it starts at 2.
  const std::size_t suffixStart = letterPosition + 1 - text.data() + (l > 0 ? 1 : 0);
  // For "2p" suffixStart is 3 with a size of 2, so the length test must come first; it also keeps
  // substr below from throwing.
  if (l > 0 && (suffixStart > text.size() || text[suffixStart - 1] != '_')) return std::nullopt;
  const std::string_view rest = text.substr(suffixStart);
  std::optional<OrbitalNameMatch> longest;
  for (const AngularName& angular : angularNames) {
    // The empty suffix of s fits whatever follows, so "2s + 2p_x" matches with length 2.
    const bool fits =
        angular.l == static_cast<int>(l) && rest.substr(0, angular.suffix.size()) == angular.suffix;
    if (fits && (!longest || suffixStart + angular.suffix.size() > longest->length))
      longest = OrbitalNameMatch{{n, angular.l, angular.m}, suffixStart + angular.suffix.size()};
  }
  return longest;
}

std::optional<OrbitalState> ParseOrbitalName(std::string_view name) {
  const std::optional<OrbitalNameMatch> match = MatchOrbitalName(name);
  // Rejects trailing text: "3d_xy2" matches only 5 of its 6 characters.
  if (!match || match->length != name.size()) return std::nullopt;
  return match->state;
}

std::string OrbitalName(const OrbitalState& state) {
  for (const AngularName& angular : angularNames) {
    if (angular.l == state.l && angular.m == state.m) return NameOf(state.n, angular);
  }
  return {};
}

std::vector<std::string> OrbitalNamesOfSubshell(int n, int l) {
  std::vector<std::string> names;
  for (const AngularName& angular : angularNames) {
    if (angular.l == l) names.push_back(NameOf(n, angular));
  }
  return names;
}

}  // namespace orbital
