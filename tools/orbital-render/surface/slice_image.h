// psi on a plane as a picture: each sign in the cloud's colour, brighter where |psi|^2 is
// larger on a scale of decades below the plane's peak, black where the sign changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/orbital-render/surface/slice_plane.h"
#include "tools/orbital-render/surface/state_amplitude.h"

// The decades of |psi|^2 below the plane's peak that the brightness spans.
inline constexpr double kSliceDecades = 4;

struct SliceImage {
  unsigned side = 0;        // pixels, a square
  double halfWidth = 0;     // Bohr radii from the picture's centre (the plane's foot) to its edge
  double peakDensity = 0;   // the largest |psi|^2 on the picture, in Bohr radii^-3
  std::vector<std::uint8_t> rgba;  // side x side, top row first
};

// The plane over a square of 2 halfWidth a side about the point nearest the nucleus, at
// pixel centres, the picture's right and up as the plane says. A pixel whose sign of Re psi
// differs from that of the pixel right of it or below it is drawn black: the nodal lines.
SliceImage DrawSlice(const StateAmplitude& amplitude, const SlicePlane& plane, double halfWidth,
                     unsigned side);

// 1 at the peak, falling linearly with log |psi|^2 to 0 at kSliceDecades below it.
double SliceBrightness(double density, double peak);

// The sign's colour at that brightness, opaque.
std::array<std::uint8_t, 4> SliceColour(int sign, double brightness);
