// The whole picture of a slice, worked out without the device: its pixels (the plot, the
// key's bars, the nucleus' mark) and the labels to be written over them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "complex_superposition.h"
#include "tools/orbital-render/slice_layout.h"
#include "tools/orbital-render/surface/slice_image.h"
#include "tools/orbital-render/surface/slice_plane.h"

struct SliceLabel {
  enum class Alignment { Left, Centre, Right };
  PixelRect box;
  std::string text;  // UTF-8
  Alignment alignment;
};

struct SlicePicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width x height, top row first
  SliceLayout layout;
  SliceImage slice;                // as drawn into layout.plot
  std::vector<SliceLabel> labels;
};

struct SliceRequest {
  orbital::ComplexSuperposition state;
  std::string stateName;  // as the user gave it
  SlicePlane plane;
  std::string planeName;  // as the user gave it
  int width, height;      // at least kSmallestSliceWidth x kSmallestSliceHeight
};

// The plane spans the sphere that holds 95 % of the state's probability, a little more.
SlicePicture PaintSlice(const SliceRequest& request);
