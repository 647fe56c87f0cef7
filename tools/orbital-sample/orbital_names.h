// Chemists' names of the real orbitals ("1s", "2p_x", "3d_x2-y2", "4f_xyz", ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbital_state.h"

namespace orbital {

// The state a name stands for: the principal number, the letter s, p, d or f, and for
// p, d and f an underscore and the Cartesian form of the angular part. Empty when the
// text is not such a name. The quantum numbers are not range-checked.
std::optional<OrbitalState> ParseOrbitalName(std::string_view name);

struct OrbitalNameMatch {
  OrbitalState state;
  std::size_t length;  // of the name at the start of the text
};

// The longest orbital name at the very start of `text` (which may go on: "3d_x2-y2 + 2s"),
// or nothing. The quantum numbers are not range-checked.
std::optional<OrbitalNameMatch> MatchOrbitalName(std::string_view text);

// The name of a state with l <= 3; empty for higher l, which have no names here.
std::string OrbitalName(const OrbitalState& state);

// The names of the subshell n, l (l <= 3), in a fixed order.
std::vector<std::string> OrbitalNamesOfSubshell(int n, int l);

}  // namespace orbital
