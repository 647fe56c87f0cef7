// Where a slice's parts go in a picture of a given size: the plot, the key's two bars and
// the bands of text around them, in pixels from the top-left corner.
#pragma once

#include <array>
#include <string>
#include <vector>

struct PixelRect {
  int left, top, right, bottom;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct SliceLayout {
  int textHeight;        // the labels' cell height
  PixelRect title;
  PixelRect plot;        // square
  PixelRect positiveBar; // the key: brightest at the top
  PixelRect negativeBar;
  PixelRect keyLabels;   // right of the bars, for the ticks
};

// None fits below 96 x 64 pixels.
inline constexpr int kSmallestSliceWidth = 96;
inline constexpr int kSmallestSliceHeight = 64;

SliceLayout LayOutSlice(int width, int height);
