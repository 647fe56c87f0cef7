// Independent, exact samples of the electron's position in a real superposition of
// orbitals, |sum of c_i psi_i|^2, with the sign of the sum at each point.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "direction_sampler.h"
#include "orbital_sampler.h"
#include "radial_sampler.h"
#include "random_source.h"
#include "superposition.h"
#include "wave_function.h"

namespace orbital {

// Group the terms by their angular part: psi = sum over the parts (l, m) of
// f_lm(r) Y_lm, with f_lm = sum over n of c_n R_nl. The Y_lm are orthonormal, so r has
// the density r^2 sum f_lm(r)^2: part (l, m) with probability sum c_n^2, then r from
// r^2 f_lm^2, exactly (by inversion for one n, by the rejection below for several).
// Given r, the direction has the density |sum f_lm(r) Y_lm|^2 / sum f_lm(r)^2 on the
// sphere: the p parts together are one p orbital along (f_x, f_y, f_z), sampled by
// turning p_z; with other parts, a component b (amplitude a_b, unit function phi_b) is
// proposed with probability |a_b| / A, A = sum |a_b|, a direction drawn exactly from
// phi_b^2, and kept with probability (sum a_b phi_b)^2 / (A sum |a_b| phi_b^2) <= 1
// (Cauchy-Schwarz), which leaves exactly the wanted density. The costly radial inversion
// happens once per point; only the cheap angular draws are repeated.
class SuperpositionSampler {
 public:
  // The superposition must be normalised, of valid and distinct states.
  explicit SuperpositionSampler(const Superposition& superposition);

  // One point, in Bohr radii. A single state gives OrbitalSampler's point exactly,
  // drawing the same random numbers (its sign times that of the coefficient). Not for
  // use from several threads at once (it keeps scratch values).
  OrbitalPoint Sample(RandomSource& random) const;

 private:
  // One (n, l) of the superposition, with its exact sampler and its portable R_nl.
  struct Shell {
    int n;
    int l;
    RadialSampler sampler;
    RadialFunction function;
  };
  struct RadialTerm {
    double coefficient;
    std::size_t shell;
  };
  // The terms of one Y_lm.
  struct AngularPart {
    int l;
    int m;
    std::vector<RadialTerm> terms;
    double absoluteSum;  // of |c_n|
    AngularFunction function;
    std::optional<DirectionSampler> direction;  // none for p, whose parts share pDirection
  };
  // One component of the direction's mixture at the current radius.
  struct Component {
    double amplitude;
    std::size_t part;  // for l != 1; the p orbital along the p parts' amplitudes otherwise
    bool turnedP;
  };

  struct SignedDirection {
    Vector3 unit;
    int sign;  // of psi there
  };

  std::size_t ShellIndex(int n, int l);
  double SampleRadius(RandomSource& random) const;
  // Works out f_lm(r) and the direction's mixture at r.
  void PrepareDirection(double r) const;
  // A direction drawn from the mixture.
  SignedDirection SampleDirection(RandomSource& random) const;
  SignedDirection SampleComponent(const Component& component, RandomSource& random) const;
  // The same draws without the sign, which a rejection takes from the whole sum.
  Vector3 SampleComponentUnit(const Component& component, RandomSource& random) const;

  std::optional<OrbitalSampler> single;
  int singleSign = 1;
  std::vector<Shell> shells;
  std::vector<AngularPart> parts;
  std::vector<double> partShares;              // cumulative sum of c_n^2 over the parts
  std::optional<DirectionSampler> pDirection;  // p_z, turned

  // At the current radius:
  mutable std::vector<double> shellValues;    // R_nl(r)
  mutable std::vector<double> amplitudes;     // f_lm(r) per part
  mutable std::vector<Component> components;  // non-zero ones
  mutable double componentSum = 0;            // A
  mutable Vector3 pAmplitudes{0, 0, 0};       // (f_x, f_y, f_z)
  mutable double pNorm = 0;
  mutable AxisFrame pFrame{};  // along pAmplitudes
};

}  // namespace orbital
