// With R_nl > 0 near the nucleus, 2s is negative beyond its node at r = 2, where 95 % of
// its probability lies; taken as -2s, positive there, it adds to the positive lobes of the
// p terms, so each hybrid's large lobe points along them and is positive.
#include "hybrid_orbitals.h"

#include <cmath>

namespace orbital {

const std::vector<HybridOrbital>& HybridOrbitals() {
  static const std::vector<HybridOrbital> hybrids = [] {
    const OrbitalState s{2, 0, 0}, px{2, 1, 1}, py{2, 1, -1}, pz{2, 1, 0};
    const double half = 0.5, oneThird = std::sqrt(1.0 / 3), twoThirds = std::sqrt(2.0 / 3);
    const double halfRoot = std::sqrt(0.5);
    return std::vector<HybridOrbital>{
        {"sp", "(-2s + 2p_z)/sqrt(2)", "+z", {{-halfRoot, s}, {halfRoot, pz}}},
        {"sp2", "(-2s + sqrt(2) 2p_x)/sqrt(3)", "+x", {{-oneThird, s}, {twoThirds, px}}},
        {"sp3",
         "(-2s + 2p_x + 2p_y + 2p_z)/2",
         "(1,1,1)/sqrt(3)",
         {{-half, s}, {half, px}, {half, py}, {half, pz}}}};
  }();
  return hybrids;
}

}  // namespace orbital
