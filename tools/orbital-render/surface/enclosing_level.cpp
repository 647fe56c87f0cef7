// Sorting a million cells would cost more than sampling them, so the cells are first
// put into bins by the leading bits of |psi|^2 as a float (exponent and three bits of
// mantissa: an eighth of an octave wide), which orders them as the values; only the
// bin in which the accumulated probability crosses the share is sorted cell by cell.
#include "tools/orbital-render/surface/enclosing_level.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>

namespace {

constexpr int kDroppedMantissaBits = 20;
constexpr std::uint32_t kBinCount = 1u << (31 - kDroppedMantissaBits);

double DensityOf(float value) { return double(value) * value; }

// Larger densities get larger bins; non-negative floats order as their bits.
std::uint32_t BinOf(float value) {
  return std::bit_cast<std::uint32_t>(value * value) >> kDroppedMantissaBits;
}

}  // namespace

std::optional<double> EnclosingLevel(const std::vector<float>& values, double cellVolume,
                                     double probability) {
  std::vector<double> binSums(kBinCount, 0.0);
  for (const float m : values) binSums[BinOf(m)] += DensityOf(m);

  const double wanted = probability / cellVolume;  // in units of |psi|^2 summed
  double taken = 0;
  std::uint32_t bin = kBinCount;
  while (bin > 0 && taken + binSums[bin - 1] < wanted) taken += binSums[--bin];
  if (bin == 0) return std::nullopt;
  --bin;

  std::vector<float> crossing;
  for (const float m : values)
    if (BinOf(m) == bin) crossing.push_back(std::abs(m));
  std::sort(crossing.begin(), crossing.end(), std::greater<>());
  for (const float magnitude : crossing) {
    taken += DensityOf(magnitude);
    if (taken >= wanted) return magnitude;
  }
  return crossing.back();
}
