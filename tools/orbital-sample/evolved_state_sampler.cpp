// Splitting the state at a time into P and Q, and the sign of Re psi at each point.
#include "evolved_state_sampler.h"

#include <algorithm>
#include <cmath>

#include "portable_math.h"
#include "time_evolution.h"

namespace orbital {
namespace {

int SignOf(double value) { return (value > 0) - (value < 0); }

// The phase at the mean of the frequencies of the lowest and the highest n, a and b:
// (1/(2 a^2) + 1/(2 b^2)) / 2 = (a^2 + b^2) / (4 a^2 b^2).
double MidPhase(const ComplexSuperposition& state, double time) {
  std::uint64_t lowest = state.front().state.n, highest = lowest;
  for (const ComplexTerm& term : state) {
    lowest = std::min<std::uint64_t>(lowest, term.state.n);
    highest = std::max<std::uint64_t>(highest, term.state.n);
  }
  const std::uint64_t a2 = lowest * lowest, b2 = highest * highest;
  return PhaseAngle(a2 + b2, 4 * a2 * b2, time);
}

struct RealPart {
  Superposition terms;  // the non-zero ones
  double squares = 0;   // sum of the squared coefficients

  void Add(double coefficient, const OrbitalState& state) {
    if (coefficient == 0) return;
    terms.push_back({coefficient, state});
    squares += coefficient * coefficient;
  }
};

// Scaled to unit norm unless it is all of the state, whose coefficients are kept as given:
// a real state at time 0 is then sampled with its own coefficients, bit for bit.
Superposition Normalised(RealPart part, bool wholeState) {
  if (wholeState) return part.terms;
  const double norm = std::sqrt(part.squares);
  for (SuperpositionTerm& term : part.terms) term.coefficient /= norm;
  return part.terms;
}

}  // namespace

EvolvedStateSampler::EvolvedStateSampler(const ComplexSuperposition& state, double time) {
  const double theta = MidPhase(state, time);
  cosTheta = PortableCos(theta);
  sinTheta = PortableSin(theta);
  RealPart real, imaginary;
  Superposition reOfPsi;
  for (const ComplexTerm& term : state) {
    const int n = term.state.n;
    const std::complex<double> turned = Turned(term.coefficient, PhaseAngle(n, time) - theta);
    real.Add(turned.real(), term.state);
    imaginary.Add(turned.imag(), term.state);
    reOfPsi.push_back({Turned(term.coefficient, PhaseAngle(n, time)).real(), term.state});
  }
  const bool both = !real.terms.empty() && !imaginary.terms.empty();
  if (!real.terms.empty()) p.emplace(Normalised(real, !both));
  if (!imaginary.terms.empty()) q.emplace(Normalised(imaginary, !both));
  if (both) {
    pShare = real.squares / (real.squares + imaginary.squares);
    realPart.emplace(reOfPsi);
  } else {
    pShare = p ? 1 : 0;
  }
}

OrbitalPoint EvolvedStateSampler::Sample(RandomSource& random) const {
  if (!p || !q) return Sample(0.5, random);
  return Sample(random.NextUniform(), random);
}

OrbitalPoint EvolvedStateSampler::SampleOfStream(std::uint64_t seed, std::uint64_t stream) const {
  RandomSource random(seed, stream);
  return Sample(random.NextUniform(), random);
}

OrbitalPoint EvolvedStateSampler::Sample(double partNumber, RandomSource& random) const {
  const bool fromP = partNumber < pShare;
  OrbitalPoint point = (fromP ? p : q)->Sample(random);
  point.sign = SignAt(point, fromP);
  return point;
}

int EvolvedStateSampler::SignAt(const OrbitalPoint& point, bool fromP) const {
  if (realPart) return SignOf((*realPart)(point.x, point.y, point.z));
  // Only P or only Q: Re psi is cos(theta) P or -sin(theta) Q, and the sampler gave the
  // sign of P or Q.
  return (fromP ? SignOf(cosTheta) : -SignOf(sinTheta)) * point.sign;
}

}  // namespace orbital
