// The value of a real superposition, sum of b_k phi_k, at a point, from the portable R_nl
// and Y_lm, so that its sign is the same on every machine.
#pragma once

#include <vector>

#include "superposition.h"
#include "wave_function.h"

namespace orbital {

class SuperpositionFunction {
 public:
  // Any finite coefficients of valid states; they need not be normalised.
  explicit SuperpositionFunction(const Superposition& terms);

  // At (x, y, z) in Bohr radii; at the origin only the s terms count.
  double operator()(double x, double y, double z) const;

 private:
  struct Term {
    double coefficient;
    RadialFunction radial;
    AngularFunction angular;
  };
  std::vector<Term> terms;
};

}  // namespace orbital
