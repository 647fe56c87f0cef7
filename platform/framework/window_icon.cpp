// Drawing of the orbital icon: the density of a 2p_z state, sampled 4 x 4 per pixel.
#include "platform/framework/window_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Channels are already multiplied by alpha, so that adding samples weights each colour by its
// opacity; Pack divides the weight out again.
struct Colour {
  float red, green, blue, alpha;  // alpha-weighted sums while sampling
};

// Chosen by the sign of psi, which is that of z: the upper half is red, the lower half blue.
constexpr float kPositiveLobe[] = {0.92f, 0.24f, 0.20f};
constexpr float kNegativeLobe[] = {0.25f, 0.45f, 0.95f};
constexpr float kSpan = 11.0f;  // Bohr radii across half the icon

// The colour of the cloud at (u, v) in [-1, 1]^2, v up.
Colour CloudAt(float u, float v, float nucleusRadius) {
  if (u * u + v * v <= nucleusRadius * nucleusRadius) return {1.0f, 1.0f, 1.0f, 1.0f};
  const float x = u * kSpan;
  const float z = v * kSpan;
  const float r = std::sqrt(x * x + z * z);
  const float psi = z * std::exp(-r / 2.0f);
  const float peak = 2.0f * std::exp(-1.0f);  // |psi| on the axis at r = 2
  // Fades the cloud over the outer 15 % of the radius: 1 up to 0.85, 0.5 at 0.925, 0 from 1 on,
  // which leaves the corners clear.
  const float edge = std::clamp((1.0f - std::sqrt(u * u + v * v)) / 0.15f, 0.0f, 1.0f);
  // Opacity follows |psi| rather than its square, and is full from 1 / 1.6 = 62.5 % of the peak.
  const float alpha = edge * std::min(1.0f, 1.6f * std::abs(psi) / peak);
  const float* lobe = psi >= 0.0f ? kPositiveLobe : kNegativeLobe;
  return {lobe[0] * alpha, lobe[1] * alpha, lobe[2] * alpha, alpha};
}

// Gives ARGB with colours not multiplied by alpha. Of 16 samples, 4 opaque white and 12 clear ones
// give alpha 0.25 and full channels: 0x40FFFFFF.
std::uint32_t Pack(const Colour& sum, int samples) {
  const float alpha = sum.alpha / static_cast<float>(samples);
  // Also keeps the channels from dividing by zero.
  if (alpha <= 0.0f) return 0;
  const auto channel = [&](float weighted) {
    return static_cast<std::uint32_t>(std::lround(255.0f * std::min(1.0f, weighted / sum.alpha)));
  };
  return (static_cast<std::uint32_t>(std::lround(255.0f * alpha)) << 24) |
         (channel(sum.red) << 16) | (channel(sum.green) << 8) | channel(sum.blue);
}

}  // namespace

// Returns rows from the top down; size must be positive.
std::vector<std::uint32_t> DrawOrbitalIcon(int size) {
  constexpr int kSamplesPerSide = 4;
  // Size 16 gives 0.125, size 48 gives 0.07.
  const float nucleusRadius = std::max(2.0f / static_cast<float>(size), 0.07f);  // 1 px at least
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      Colour sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const float u = (column + (sx + 0.5f) / kSamplesPerSide) / size * 2.0f - 1.0f;
          // Rows count downwards but v points up, hence the reversed sign.
          const float v = 1.0f - (row + (sy + 0.5f) / kSamplesPerSide) / size * 2.0f;
          const Colour sample = CloudAt(u, v, nucleusRadius);
          sum = {sum.red + sample.red, sum.green + sample.green, sum.blue + sample.blue,
                 sum.alpha + sample.alpha};
        }
      }
      pixels[static_cast<std::size_t>(row) * size + column] =
          Pack(sum, kSamplesPerSide * kSamplesPerSide);
    }
  }
  return pixels;
}

void SetWindowIcon(SDL_Window* window) {
  if (SetX11WindowIcons(window)) return;
  constexpr int kLargest = 48;
  std::vector<std::uint32_t> pixels = DrawOrbitalIcon(kLargest);
  // The surface uses the vector's memory without copying it, so pixels must outlive the surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kLargest, kLargest, 32, kLargest * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    std::fprintf(stderr, "window icon: SDL_CreateRGBSurfaceWithFormatFrom failed: %s\n",
                 SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  // SDL keeps its own copy of the icon, so the surface can go.
  SDL_FreeSurface(surface);
}
