// Splitting the state at a time into P and Q, and the sign of Re psi at each point.
#include "evolved_state_sampler.h"

#include <cmath>

#include "portable_math.h"
#include "time_evolution.h"

namespace orbital {
namespace {

int SignOf(double value) { return (value > 0) - (value < 0); }

double SquaredMagnitude(const std::complex<double>& c) {
  return c.real() * c.real() + c.imag() * c.imag();
}

// The first term of the largest magnitude.
const ComplexTerm& LargestTerm(const ComplexSuperposition& state) {
  const ComplexTerm* largest = &state.front();
  for (const ComplexTerm& term : state)
    if (SquaredMagnitude(term.coefficient) > SquaredMagnitude(largest->coefficient)) largest = &term;
  return *largest;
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
  if (!wholeState) {
    const double norm = std::sqrt(part.squares);
    for (SuperpositionTerm& term : part.terms) term.coefficient /= norm;
  }
  return part.terms;
}

}  // namespace

EvolvedStateSampler::EvolvedStateSampler(const ComplexSuperposition& state, double time) {
  const double theta = PhaseAngle(LargestTerm(state).state.n, time);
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
