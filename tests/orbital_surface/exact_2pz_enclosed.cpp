// The integral by the midpoint rule, out to where R_21 has nothing left.
#include "exact_2pz_enclosed.h"

#include <cmath>

#include "wave_function.h"

double Exact2pzEnclosed(double level) {
  const double y = std::sqrt(3 / (4 * M_PI));
  const int steps = 40000;
  const double reach = 60, dr = reach / steps;
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    const double r = (i + 0.5) * dr;
    const double radial = orbital::RadialWaveFunction(2, 1, r);
    const double u = level / (std::abs(radial) * y);
    sum += u < 1 ? r * r * radial * radial * (1 - u * u * u) * dr : 0;
  }
  return sum;
}
