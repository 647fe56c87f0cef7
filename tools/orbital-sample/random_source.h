// The tool's random numbers: xoshiro256** seeded through SplitMix64, with its own
// conversions, so that a seed gives the same numbers on every machine and library. The
// generator is defined here, where every sampler's hot loop can inline it.
#pragma once

#include <cstdint>

namespace orbital {

// How many samples draw their random numbers.
enum class RandomStreams {
  OneForAll,   // in turn from one stream of the seed: orbital-sample's files
  OnePerPoint  // point i from stream i, so that it draws the same numbers at every time
};

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed);
  // Stream `stream` of many of one seed, for samples that must each draw the same numbers
  // whatever the others drew. Stream 0 is RandomSource(seed).
  RandomSource(std::uint64_t seed, std::uint64_t stream);

  // The next 64 random bits.
  std::uint64_t NextBits() {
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
  // Uniform on the open interval (0, 1): odd multiples of 2^-54, never 0 or 1.
  double NextUniform() {
    // 53 bits and a half step: exact in a double, symmetric about 1/2.
    return (static_cast<double>(NextBits() >> 11) + 0.5) * 0x1p-53;
  }
  // Uniform on 0 .. bound-1 without modulo bias; bound must be at least 1.
  std::uint64_t NextBelow(std::uint64_t bound);

 private:
  static std::uint64_t RotateLeft(std::uint64_t x, int bits) {
    return (x << bits) | (x >> (64 - bits));
  }

  std::uint64_t state[4];
};

}  // namespace orbital
