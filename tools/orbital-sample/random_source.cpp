// xoshiro256** (Blackman and Vigna) and the SplitMix64 generator that fills its state.
#include "random_source.h"

namespace orbital {
namespace {

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ULL;  // SplitMix64's step

std::uint64_t RotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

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

std::uint64_t RandomSource::NextBits() {
  const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
  const std::uint64_t shifted = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= shifted;
  state[3] = RotateLeft(state[3], 45);
  return result;
}

double RandomSource::NextUniform() {
  // 53 bits and a half step: exact in a double, symmetric about 1/2.
  return (static_cast<double>(NextBits() >> 11) + 0.5) * 0x1p-53;
}

std::uint64_t RandomSource::NextBelow(std::uint64_t bound) {
  // Values below 2^64 mod bound would make the low residues more likely: draw again.
  const std::uint64_t rejectBelow = (0 - bound) % bound;
  std::uint64_t bits = NextBits();
  while (bits < rejectBelow) bits = NextBits();
  return bits % bound;
}

}  // namespace orbital
