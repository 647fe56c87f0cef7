// The named hybrids of the n = 2 shell (sp, sp2, sp3): one lobe each, as chemistry draws
// them, written as superpositions of 2s and 2p.
#pragma once

#include <string_view>
#include <vector>

#include "superposition.h"

namespace orbital {

struct HybridOrbital {
  std::string_view name;       // "sp3"
  std::string_view expansion;  // in 2s and 2p, as --help prints it
  std::string_view lobe;       // the direction its large lobe points to, as --help prints it
  Superposition terms;         // normalised
};

// sp, sp2 and sp3, in that order.
const std::vector<HybridOrbital>& HybridOrbitals();

}  // namespace orbital
