// Where to start inverting a distribution function: points at equally spaced
// probabilities, with the inverse's slope there, give each search a tight bracket and a
// first guess by cubic Hermite interpolation. They only speed the search up: every root is
// still solved to full precision, so no sample is quantised to the knots.
#pragma once

#include <functional>
#include <vector>

namespace orbital {

struct SearchStart {
  double low;
  double high;
  double guess;
};

class QuantileKnots {
 public:
  // Knots at probabilities j * top / segmentCount, j = 0 .. segmentCount, the first at
  // lowEnd and the last at highEnd. solve(probability, low, high) inverts the
  // distribution function within [low, high]; density(x) is its derivative.
  QuantileKnots(int segmentCount, double top, double lowEnd, double highEnd,
                const std::function<double(double, double, double)>& solve,
                const std::function<double(double)>& density);

  // For a probability in [0, top].
  SearchStart Locate(double probability) const;

 private:
  int segmentCount;
  double spacing;  // probability between neighbouring knots
  std::vector<double> points;
  std::vector<double> slopes;  // d point / d probability, infinite where the density is 0
};

}  // namespace orbital
