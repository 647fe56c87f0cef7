// The key's ticks sit at the powers of ten of |psi|^2 that its scale spans.
#include "tools/orbital-render/slice_picture.h"

#include <cmath>
#include <cstdio>

#include "radial_extent.h"

namespace {

// The plane reaches 5 % past the radius found in PaintSlice: a radius of 10 bohr gives a plot from
// -10.5 to 10.5.
constexpr double kExtentMargin = 1.05;
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

// Drops points outside the picture, so marks and ticks may run over an edge without being clipped
// first. In a picture 100 pixels wide, pixel (2, 1) starts at byte 4 * (100 + 2) = 408.
void Put(SlicePicture& picture, int x, int y, const std::array<std::uint8_t, 4>& colour) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  std::copy(colour.begin(), colour.end(), picture.rgba.begin() + 4 * (std::size_t(y) * picture.width + x));
}

// Copies one texel to one pixel without scaling, which fits because PaintSlice asks DrawSlice for
// a side equal to the plot's width.
void CopyPlot(SlicePicture& picture) {
  const PixelRect& plot = picture.layout.plot;
  const unsigned side = picture.slice.side;
  for (unsigned row = 0; row < side; ++row)
    for (unsigned column = 0; column < side; ++column) {
      const std::uint8_t* texel = &picture.slice.rgba[4 * (std::size_t(row) * side + column)];
      Put(picture, plot.left + int(column), plot.top + int(row), {texel[0], texel[1], texel[2], texel[3]});
    }
}

void PaintBar(SlicePicture& picture, const PixelRect& bar, int sign) {
  for (int y = bar.top; y < bar.bottom; ++y) {
    // Dividing by the height less one makes the top row exactly 1 and the bottom row exactly 0: in
    // a bar of 101 rows, the row 25 below the top gets 0.75. The lower limit of 1 keeps a one-row
    // bar from dividing by zero. AddKeyTicks inverts this mapping, so the two must change
    // together.
    const double brightness = 1.0 - double(y - bar.top) / std::max(1, bar.Height() - 1);
    for (int x = bar.left; x < bar.right; ++x) Put(picture, x, y, SliceColour(sign, brightness));
  }
}

// A cross where the plane holds the nucleus, a ring round the point nearest it otherwise.
void MarkNucleus(SlicePicture& picture, bool onThePlane) {
  const PixelRect& plot = picture.layout.plot;
  const int cx = (plot.left + plot.right) / 2, cy = (plot.top + plot.bottom) / 2;
  // A third of the text height, but at least 3 pixels so that the mark stays visible beside small
  // text.
  const int reach = std::max(3, picture.layout.textHeight / 3);
  if (onThePlane) {
    for (int d = -reach; d <= reach; ++d) {
      Put(picture, cx + d, cy, kWhite);
      Put(picture, cx, cy + d, kWhite);
    }
    return;
  }
  // Sixteen steps per pixel of radius put neighbouring points about 0.4 pixels apart along the
  // ring, so rounding leaves no gaps.
  for (int step = 0; step < 16 * reach; ++step) {
    const double angle = step * 6.283185307179586 / (16 * reach);
    Put(picture, cx + int(std::lround(reach * std::cos(angle))), cy + int(std::lround(reach * std::sin(angle))),
        kWhite);
  }
}

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "1e-3" for -3: the fonts at hand have no superscript minus.
std::string PowerOfTen(int exponent) { return "1e" + std::to_string(exponent); }

// Rows are worked out from the positive bar alone, yet the ticks start at the negative bar's right
// edge, so both bars must share their top and height.
void AddKeyTicks(SlicePicture& picture) {
  const PixelRect& bar = picture.layout.positiveBar;
  const double peak = picture.slice.peakDensity;
  // Written as a negation so that a NaN peak returns too. A peak of 0 would give a logarithm of
  // minus infinity, which cannot be converted to an int.
  if (!(peak > 0)) return;
  const int text = picture.layout.textHeight;
  // Runs from the highest power of ten not above the peak down to the scale's lower end. A peak of
  // 0.03 has a logarithm of about -1.52, so the first tick is 1e-2; with a scale of three decades
  // the last would be 1e-4.
  for (int exponent = int(std::floor(std::log10(peak))); exponent >= std::log10(peak) - kSliceDecades; --exponent) {
    const double brightness = SliceBrightness(std::pow(10.0, exponent), peak);
    // The inverse of PaintBar's mapping: in a bar of 101 rows, brightness 0.75 lands 25 rows below
    // the top.
    const int y = bar.top + int(std::lround((1 - brightness) * (bar.Height() - 1)));
    for (int x = picture.layout.negativeBar.right; x < picture.layout.keyLabels.left; ++x) Put(picture, x, y, kWhite);
    picture.labels.push_back({{picture.layout.keyLabels.left + 2, y - text / 2, picture.layout.keyLabels.right, y + text},
                              PowerOfTen(exponent), SliceLabel::Alignment::Left});
  }
}

// Joined from three calls because Number formats one value at a time: {0, 0.7071, -0.7071} becomes
// "(0.00, 0.71, -0.71)".
std::string Direction(const std::array<double, 3>& d) {
  return Number("(%.2f, ", d[0]) + Number("%.2f, ", d[1]) + Number("%.2f)", d[2]);
}

// A plane of no axis says its picture's directions in the title.
std::string Title(const SliceRequest& request) {
  // A complex psi's colours are its real part's sign; the brightness is still |psi|^2.
  const std::string colours = orbital::IsReal(request.state) ? "" : " (colour: sign of Re ψ)";
  const std::string title = "ψ of " + request.stateName + " on the plane " + request.planeName + colours;
  // The right name alone decides whether the directions are spelt out; the up name is not looked
  // at.
  if (!request.plane.rightName.empty()) return title;
  return title + ", right " + Direction(request.plane.right) + ", up " + Direction(request.plane.up);
}

// Needs the finished layout and slice: the extent comes from the slice's half-width and the key's
// ticks from its peak density.
void AddLabels(SlicePicture& picture, const SliceRequest& request) {
  const SliceLayout& layout = picture.layout;
  const int text = layout.textHeight;
  const PixelRect& plot = layout.plot;
  using Alignment = SliceLabel::Alignment;
  picture.labels.push_back({layout.title, Title(request), Alignment::Left});
  // Three labels share this box and are kept apart only by their alignment: the left end, the axis
  // name and the right end.
  const PixelRect below{plot.left, plot.bottom + 1, plot.right, plot.bottom + 1 + text};
  const std::string extent = Number("%.3g", picture.slice.halfWidth);
  picture.labels.push_back({below, "−" + extent, Alignment::Left});
  picture.labels.push_back({below, request.plane.rightName + " →", Alignment::Centre});
  picture.labels.push_back({below, extent + " bohr", Alignment::Right});
  const int middle = (plot.top + plot.bottom) / 2;
  picture.labels.push_back({{0, middle - text / 2, plot.left - 2, middle + text},
                            request.plane.upName + "↑", Alignment::Right});
  const PixelRect& positive = layout.positiveBar;
  const PixelRect& negative = layout.negativeBar;
  picture.labels.push_back({{positive.left, plot.top, picture.width, plot.top + text}, "|ψ|² in 1/bohr³",
                            Alignment::Left});
  // The box is half a text height wider than the bar on each side, so the sign has room and stays
  // centred under a narrow bar.
  picture.labels.push_back({{positive.left - text / 2, positive.bottom + 2, positive.right + text / 2, positive.bottom + 2 + text},
                            "+", Alignment::Centre});
  picture.labels.push_back({{negative.left - text / 2, negative.bottom + 2, negative.right + text / 2, negative.bottom + 2 + text},
                            "−", Alignment::Centre});
  AddKeyTicks(picture);
}

}  // namespace

// The order matters: the layout gives the side DrawSlice needs, the slice must exist before
// CopyPlot and AddLabels read it, and the nucleus' mark follows the plot, which would otherwise
// cover it.
SlicePicture PaintSlice(const SliceRequest& request) {
  SlicePicture picture;
  picture.width = request.width;
  picture.height = request.height;
  picture.rgba.assign(4 * std::size_t(request.width) * request.height, 0);
  // Sets each pixel's alpha, the fourth byte, so that whatever is not painted later stays opaque
  // black.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  picture.layout = LayOutSlice(request.width, request.height);
  const double halfWidth =
      kExtentMargin * orbital::RadiusHoldingProbability(request.state, orbital::extentProbability);
  picture.slice = DrawSlice(StateAmplitude(request.state), request.plane, halfWidth,
                            static_cast<unsigned>(picture.layout.plot.Width()));
  CopyPlot(picture);
  PaintBar(picture, picture.layout.positiveBar, 1);
  PaintBar(picture, picture.layout.negativeBar, -1);
  // The tolerance lets an offset that is only rounding error still count as a plane through the
  // nucleus.
  MarkNucleus(picture, std::abs(request.plane.offset) < 1e-12);
  AddLabels(picture, request);
  return picture;
}
