// Independent, exact samples of the electron's position in a real superposition of
// orbitals, |sum of c_i psi_i|^2, with the sign of the sum at each point.
#pragma once

#include <optional>
#include <vector>

#include "axis_frame.h"
#include "orbital_sampler.h"
#include "random_source.h"
#include "superposition.h"
#include "wave_function.h"

namespace orbital {

// The sum is regrouped into orthonormal components: the p terms of one shell make a
// single p orbital along the vector of their coefficients (sampled exactly by turning
// p_z), every other term is a component of its own. One component is sampled directly.
// Several are sampled by rejection from the mixture that picks component b with
// probability |a_b| / A (A = sum of |a_b|) and draws from |phi_b|^2: by Cauchy-Schwarz
// (sum a_b phi_b)^2 <= A sum |a_b| phi_b^2, so accepting with probability
// (sum a_b phi_b)^2 / (A sum |a_b| phi_b^2) gives exactly the superposition's density,
// keeping one proposal in A^2 (at most the number of components).
class SuperpositionSampler {
 public:
  // The superposition must be normalised, of valid and distinct states.
  explicit SuperpositionSampler(const Superposition& superposition);

  // One point, in Bohr radii. A single orbital with coefficient 1 gives OrbitalSampler's
  // point exactly, drawing the same random numbers.
  OrbitalPoint Sample(RandomSource& random) const;

  // The mean number of proposals per sample, A^2 (1 for a single component).
  double ProposalsPerSample() const { return amplitudeSum * amplitudeSum; }

 private:
  struct Component {
    double amplitude;             // a_b: the coefficient, or the p shell's norm
    OrbitalSampler sampler;       // of phi_b in its own frame
    OrbitalWaveFunction phi;      // in its own frame
    std::optional<AxisFrame> frame;  // for a turned p orbital
  };

  OrbitalPoint SampleComponent(const Component& component, RandomSource& random) const;
  // a_b phi_b at a point.
  double ValueAt(const Component& component, const OrbitalPoint& point) const;

  std::vector<Component> components;
  std::vector<double> cumulativeShares;  // of |a_b| / A
  double amplitudeSum = 0;
};

}  // namespace orbital
