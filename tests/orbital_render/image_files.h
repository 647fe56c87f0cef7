// Reading back what orbital-render writes: a PNG still, the frames of a GIF or a WebP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/cloud_colours.h"

struct Image {
  unsigned width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, top row first

  const std::uint8_t* Pixel(std::size_t i) const { return &rgb[3 * i]; }
  std::size_t PixelCount() const { return static_cast<std::size_t>(width) * height; }
  bool Lit(std::size_t i) const { return cloud_colours::IsLit(Pixel(i)[0], Pixel(i)[1], Pixel(i)[2]); }
};

struct Animation {
  std::vector<Image> frames;
  std::vector<unsigned> durationsMs;  // one per frame
  bool loopsForever = false;
  bool read = false;                  // false when the file is not of the format
};

// An empty image when the file is not a readable PNG.
Image ReadPng(const std::filesystem::path& path);
// With giflib: every frame drawn over the last, as a player shows them.
Animation ReadGif(const std::filesystem::path& path);
// With libwebp's animation decoder.
Animation ReadWebP(const std::filesystem::path& path);

// Which pixels the cloud lights.
std::vector<bool> LitMask(const Image& image);

// Pixels far more red than green (the positive sign's purple) and the other way round
// (the negative sign's cyan).
struct SignCounts {
  int positive = 0;
  int negative = 0;
};
SignCounts CountSignHues(const Image& image);
