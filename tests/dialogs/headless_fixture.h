// A headless device for pixel tests of the sprite, the font and the dialogs: a cleared
// render target to read back, and a check that the test leaves no device object alive.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/d3d10/headless_device.h"

struct Rgba {
  std::uint8_t r, g, b, a;
};

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest(UINT width, UINT height) : width_(width), height_(height) {}

  void SetUp() override;
  void TearDown() override;

  ID3D10Device* device() const { return headless_->Device(); }
  // Clears the render target to opaque black (or the colour given).
  void Clear(float r = 0, float g = 0, float b = 0);
  // Reads the render target back; Pixel and Count look at the last read.
  void Read();
  Rgba Pixel(int x, int y) const;
  // Pixels of rect (clipped to the target) for which test holds.
  int Count(const RECT& rect, const std::function<bool(Rgba)>& test) const;
  // Pixels outside rect for which test holds.
  int CountOutside(const RECT& rect, const std::function<bool(Rgba)>& test) const;
  int CountEverywhere(const std::function<bool(Rgba)>& test) const;

  static bool IsBright(Rgba pixel) { return pixel.r > 180 && pixel.g > 180 && pixel.b > 180; }
  static bool IsLit(Rgba pixel) { return pixel.r > 0 || pixel.g > 0 || pixel.b > 0; }

  UINT width_;
  UINT height_;
  std::unique_ptr<HeadlessDevice> headless_;
  std::vector<std::uint8_t> pixels_;
  std::size_t liveObjectsAtStart_ = 0;
};
