// Each term's R_nl(r) times its Y_lm at the unit vector, summed.
#include "superposition_function.h"

#include <cmath>

namespace orbital {

SuperpositionFunction::SuperpositionFunction(const Superposition& superposition) {
  for (const SuperpositionTerm& term : superposition) {
    const OrbitalState& s = term.state;
    terms.push_back({term.coefficient, RadialFunction(s.n, s.l), AngularFunction(s.l, s.m)});
  }
}

double SuperpositionFunction::operator()(double x, double y, double z) const {
  const double r = std::sqrt(x * x + y * y + z * z);
  // Any direction serves at the origin: R_nl(0) is zero for l > 0.
  const double ux = r > 0 ? x / r : 0, uy = r > 0 ? y / r : 0, uz = r > 0 ? z / r : 1;
  double sum = 0;
  for (const Term& term : terms)
    sum += term.coefficient * term.radial(r) * term.angular(ux, uy, uz);
  return sum;
}

}  // namespace orbital
