// Cubic Hermite interpolation of the inverse distribution function between knots, with a
// straight line where the inverse is steep (a density near zero at a node or a tail).
#include "quantile_knots.h"

#include <algorithm>
#include <cmath>

namespace orbital {

QuantileKnots::QuantileKnots(int segmentCount, double top, double lowEnd, double highEnd,
                             const std::function<double(double, double, double)>& solve,
                             const std::function<double(double)>& density)
    : segmentCount(segmentCount), spacing(top / segmentCount) {
  points.push_back(lowEnd);
  // Each knot lies beyond the one before, which narrows the next search.
  for (int j = 1; j < segmentCount; ++j)
    points.push_back(solve(j * spacing, points.back(), highEnd));
  points.push_back(highEnd);
  for (const double point : points) slopes.push_back(1 / density(point));
}

SearchStart QuantileKnots::Locate(double probability) const {
  const int segment = std::clamp(static_cast<int>(probability / spacing), 0, segmentCount - 1);
  const double low = points[segment], high = points[segment + 1];
  const double t = probability / spacing - segment, width = high - low;
  double guess = low + t * width;
  // The Hermite cubic is only trusted where both slopes are moderate against the chord.
  const double chordSlope = width / spacing;
  const double startSlope = slopes[segment], endSlope = slopes[segment + 1];
  if (startSlope < 4 * chordSlope && endSlope < 4 * chordSlope) {
    const double t2 = t * t, t3 = t2 * t;
    guess = (2 * t3 - 3 * t2 + 1) * low + (t3 - 2 * t2 + t) * spacing * startSlope +
            (-2 * t3 + 3 * t2) * high + (t3 - t2) * spacing * endSlope;
  }
  return {low, high, guess};
}

}  // namespace orbital
