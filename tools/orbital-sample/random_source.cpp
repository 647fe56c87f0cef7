// The SplitMix64 generator that fills xoshiro256**'s state (Blackman and Vigna), and the
// unbiased integers.
#include "random_source.h"

namespace orbital {
namespace {

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ULL;  // SplitMix64's step

std::uint64_t SplitMix64(std::uint64_t& counter) {
  std::uint64_t z = (counter += golden);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
  for (std::uint64_t& word : state) word = SplitMix64(seed);
}

// A seed fills the state from four steps of SplitMix64's counter; stream k starts 4k steps
// further, so that no two streams share a step.
RandomSource::RandomSource(std::uint64_t seed, std::uint64_t stream)
    : RandomSource(seed + 4 * stream * golden) {}

std::uint64_t RandomSource::NextBelow(std::uint64_t bound) {
  // Values below 2^64 mod bound would make the low residues more likely: draw again.
  const std::uint64_t rejectBelow = (0 - bound) % bound;
  std::uint64_t bits = NextBits();
  while (bits < rejectBelow) bits = NextBits();
  return bits % bound;
}

}  // namespace orbital
