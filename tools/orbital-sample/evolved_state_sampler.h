// Independent, exact samples of the electron's position in any state at any time,
// |psi(t)|^2 for psi(t) = sum of c_k e^(-i E_k t) phi_k, with the sign of Re psi(t) at each
// point.
#pragma once

#include <cstdint>
#include <optional>

#include "complex_superposition.h"
#include "orbital_sampler.h"
#include "random_source.h"
#include "superposition_function.h"
#include "superposition_sampler.h"

namespace orbital {

// Write psi(t) = e^(i theta) (P + i Q), P and Q real superpositions of the real orbitals
// (the real and imaginary parts of the coefficients turned by -theta). Then
// |psi|^2 = P^2 + Q^2 = |P|^2 (P/|P|)^2 + |Q|^2 (Q/|Q|)^2 with |P|^2 + |Q|^2 = 1, |P|^2 the
// sum of P's squared coefficients: a mixture of two normalised densities, each sampled
// exactly by SuperpositionSampler. The sign is that of Re psi = cos(theta) P - sin(theta) Q.
// For a file theta is 0, so that P is Re psi itself, whose points carry their sign already;
// a state of one energy only turns its phase, and theta turns with it, so that its points
// stay and only their signs change. For frames of an animation theta turns at the mean of
// the state's highest and lowest frequency 1/(2 n^2): with two energies P and Q then keep
// their shapes, cos and sin of half the beat times fixed superpositions, and only their
// shares change in time.
class EvolvedStateSampler {
 public:
  // The state must be normalised, of valid and distinct states; time in atomic units.
  // OneForAll: Sample draws the number that picks P or Q only when both are there, and a
  // part that is the whole state keeps its coefficients, so that a real state at time 0
  // gives SuperpositionSampler's points exactly. OnePerPoint: SampleOfStream always draws
  // it first, and each part is drawn with its first term positive (the density does not
  // see the sign), so that a point moves only when the part it came from changes.
  EvolvedStateSampler(const ComplexSuperposition& state, double time,
                      RandomStreams streams = RandomStreams::OneForAll);

  // One point, in Bohr radii (OneForAll).
  OrbitalPoint Sample(RandomSource& random) const;
  // One point from stream `stream` of the seed alone (OnePerPoint).
  OrbitalPoint SampleOfStream(std::uint64_t seed, std::uint64_t stream) const;

 private:
  // One of P and Q, as sampled: its coefficients scaled by `factor`.
  struct Part {
    std::optional<SuperpositionSampler> sampler;
    double factor = 1;  // its sign is the part's orientation
  };

  // P when partNumber (on (0, 1)) is below |P|^2, otherwise Q.
  OrbitalPoint Sample(double partNumber, RandomSource& random) const;
  int SignAt(const OrbitalPoint& point, bool fromP) const;

  Part p, q;
  double pShare = 1;  // |P|^2
  double cosTheta = 1, sinTheta = 0;
  std::optional<SuperpositionFunction> realPart;  // Re psi(t), when P and Q are both there
};

}  // namespace orbital
