// The wave function of a state at a point, real and imaginary parts, with each R_nl and Y_lm
// worked out once per point however many terms share it.
#pragma once

#include <vector>

#include "complex_superposition.h"
#include "wave_function.h"

struct Amplitude {
  double real = 0;
  double imaginary = 0;

  double Magnitude() const;
  // 1 where the real part is positive, -1 where it is negative, 0 on its node.
  int Sign() const { return (real > 0) - (real < 0); }
};

class StateAmplitude {
 public:
  // A normalised superposition, real or complex.
  explicit StateAmplitude(const orbital::ComplexSuperposition& state);

  // At (x, y, z) in Bohr radii, physics frame.
  Amplitude operator()(double x, double y, double z) const;
  double Magnitude(double x, double y, double z) const { return (*this)(x, y, z).Magnitude(); }

  // Whether psi is real everywhere: every coefficient is.
  bool IsReal() const { return real; }

 private:
  struct Shell {
    int n;
    int l;
    orbital::RadialFunction function;
  };
  struct RadialTerm {
    double real;
    double imaginary;
    std::size_t shell;
  };
  struct AngularPart {
    orbital::AngularFunction function;
    std::vector<RadialTerm> terms;
  };

  void Add(double real, double imaginary, const orbital::OrbitalState& state);

  std::vector<Shell> shells;
  std::vector<AngularPart> parts;
  std::vector<std::pair<int, int>> partNumbers;  // (l, m) of each part
  bool real = true;
};
