// Rows are worked out in parallel; the nodal lines are drawn after, from the signs.
#include "tools/orbital-render/surface/slice_image.h"

#include <algorithm>
#include <cmath>

#include "tools/orbital-render/surface/mesh_frames.h"
#include "tools/orbital-render/surface/parallel_for.h"

// Samples psi at the pixel centres in parallel, keeping a density and a sign for each, then
// colours the pixels in a second, serial pass. The second pass has to wait for all rows:
// brightness is relative to the picture's peak, and the nodal test reads the pixel below.
double SliceBrightness(double density, double peak) {
  // Written as negations so that NaN also ends here, as does a zero density, whose logarithm is
  // not finite.
  if (!(density > 0) || !(peak > 0)) return 0;
  // With 4 decades, a density of a hundredth of the peak gives 1 - 2/4 = 0.5, and a ten-thousandth
  // or less gives 0.
  return std::clamp(1 + std::log10(density / peak) / kSliceDecades, 0.0, 1.0);
}

std::array<std::uint8_t, 4> SliceColour(int sign, double brightness) {
  std::array<std::uint8_t, 4> colour{0, 0, 0, 255};
  if (sign == 0) return colour;
  // Its lit channels are 0.8, hence the division below: sign 1 at brightness 1 gives 255, 0, 255.
  const std::array<float, 3> full = SignColour(sign);
  // The full colour is the cloud's, made as bright as a byte allows.
  for (int channel = 0; channel < 3; ++channel)
    colour[channel] = static_cast<std::uint8_t>(std::lround(255 * brightness * full[channel] / 0.8f));
  return colour;
}

SliceImage DrawSlice(const StateAmplitude& amplitude, const SlicePlane& plane, double halfWidth,
                     unsigned side) {
  SliceImage image{side, halfWidth, 0, std::vector<std::uint8_t>(4u * side * side)};
  std::vector<double> densities(std::size_t{side} * side);
  std::vector<signed char> signs(densities.size());
  const double pixel = 2 * halfWidth / side;
  ForEachInParallel(side, [&](std::size_t row) {
    for (unsigned column = 0; column < side; ++column) {
      // With side 4 and halfWidth 2 a pixel is 1 wide: u runs -1.5, -0.5, 0.5, 1.5, and v starts
      // at 1.5 because row 0 is the top.
      const double u = (column + 0.5) * pixel - halfWidth;
      const double v = halfWidth - (row + 0.5) * pixel;
      const auto [x, y, z] = plane.PointAt(u, v);
      const Amplitude value = amplitude(x, y, z);
      // Each call writes only its own row's elements, so the threads need no lock.
      densities[row * side + column] = value.real * value.real + value.imaginary * value.imaginary;
      signs[row * side + column] = static_cast<signed char>(value.Sign());
    }
  });
  // This needs side to be at least 1, as an empty range has no largest element.
  image.peakDensity = *std::max_element(densities.begin(), densities.end());
  for (std::size_t row = 0; row < side; ++row) {
    for (std::size_t column = 0; column < side; ++column) {
      const std::size_t at = row * side + column;
      // The product is negative only for two opposite nonzero signs. Looking only right and below
      // blackens one pixel of each such pair, which keeps the line thin.
      const bool changesRight = column + 1 < side && signs[at] * signs[at + 1] < 0;
      const bool changesBelow = row + 1 < side && signs[at] * signs[at + side] < 0;
      const int sign = changesRight || changesBelow ? 0 : signs[at];
      const auto colour = SliceColour(sign, SliceBrightness(densities[at], image.peakDensity));
      std::copy(colour.begin(), colour.end(), image.rgba.begin() + 4 * at);
    }
  }
  return image;
}
