// A frame's palette: exact for the cloud's few colours, giflib's quantizer past 256.
#include "tools/orbital-render/gif_palette.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Zeroes all four channels, so unpainted pixels are black with alpha 0. The cast comes first so
// that the product is computed as size_t.
RgbaPixels Blank(unsigned width, unsigned height) {
  return RgbaPixels(static_cast<std::size_t>(width) * height * 4, 0);
}

// The index counts pixels, row by row, not bytes: pixel 5 starts at byte 20.
void Paint(RgbaPixels& pixels, std::size_t pixel, int red, int green, int blue) {
  pixels[4 * pixel] = static_cast<std::uint8_t>(red);
  pixels[4 * pixel + 1] = static_cast<std::uint8_t>(green);
  pixels[4 * pixel + 2] = static_cast<std::uint8_t>(blue);
  pixels[4 * pixel + 3] = 255;
}

GifColorType ColourAt(const IndexedFrame& frame, std::size_t pixel) {
  const GifByteType index = frame.indices[pixel];
  EXPECT_LT(index, frame.palette.size());
  return frame.palette[index];
}

// Sums the channel differences and leaves alpha out, so 0 means the same colour exactly.
int Distance(const GifColorType& colour, const std::uint8_t* rgba) {
  return std::abs(colour.Red - rgba[0]) + std::abs(colour.Green - rgba[1]) +
         std::abs(colour.Blue - rgba[2]);
}

TEST(GifPalette, KeepsUpTo256ColoursExactly) {
  // 256 colours, dimly and brightly glowing purple and cyan among them, one of each a pixel.
  const unsigned width = 32, height = 8;
  RgbaPixels pixels = Blank(width, height);
  for (std::size_t i = 0; i < 256; ++i) {
    // Each level serves two neighbouring pixels: i = 254 and 255 both have level 127, giving (254,
    // 15, 254) and (15, 254, 254).
    const int level = static_cast<int>(i / 2);
    if (i % 2 == 0) Paint(pixels, i, 2 * level, level / 8, 2 * level);
    else Paint(pixels, i, level / 8, 2 * level, 2 * level);
  }
  IndexedFrame frame;
  ASSERT_TRUE(IndexFrame(pixels, width, height, frame));
  EXPECT_EQ(frame.palette.size(), 256u);
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(Distance(ColourAt(frame, i), &pixels[4 * i]), 0) << i;
}

TEST(GifPalette, AFewColoursMakeASmallPalette) {
  RgbaPixels pixels = Blank(4, 4);
  Paint(pixels, 5, 226, 0, 125);
  Paint(pixels, 6, 28, 123, 125);
  IndexedFrame frame;
  // Both calls share one IndexedFrame, so a palette or indices left over from the 64 x 64 frame
  // would show in the checks below.
  ASSERT_TRUE(IndexFrame(Blank(64, 64), 64, 64, frame));  // an earlier, larger frame
  ASSERT_TRUE(IndexFrame(pixels, 4, 4, frame));
  EXPECT_EQ(frame.palette.size(), 4u);  // black and two hues, padded to a power of two
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(Distance(ColourAt(frame, i), &pixels[4 * i]), 0) << i;
}

TEST(GifPalette, MoreThan256ColoursAreReducedKeepingTheSignHuesApart) {
  // Smooth ramps of purple (top half) and cyan (bottom half): 2 x 64 x 16 colours.
  const unsigned width = 64, height = 32;
  RgbaPixels pixels = Blank(width, height);
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      // Runs from 40 to 40 + 189 + 15 = 244, so it fits a byte. That is 205 levels in each of two
      // hues, 410 colours, which is past the 256 limit.
      const int level = 40 + static_cast<int>(x) * 3 + static_cast<int>(y % 16);
      const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
      if (y < height / 2) Paint(pixels, pixel, level, level / 8, level);
      else Paint(pixels, pixel, level / 8, level, level);
    }
  }
  IndexedFrame frame;
  ASSERT_TRUE(IndexFrame(pixels, width, height, frame));
  EXPECT_LE(frame.palette.size(), 256u);
  for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(width) * height; ++pixel) {
    const GifColorType colour = ColourAt(frame, pixel);
    // The 24 is shared by the three channels, about 8 each.
    EXPECT_LE(Distance(colour, &pixels[4 * pixel]), 24) << pixel;
    const bool purple = pixel < static_cast<std::size_t>(width) * height / 2;
    // Blue equals the level in both hues, so only red against green tells them apart; a palette
    // entry merging the two would fail in one half.
    EXPECT_EQ(colour.Red > colour.Green, purple) << pixel;
  }
}

}  // namespace
