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

bool OneEnergy(const ComplexSuperposition& state) {
  const int n = state.front().state.n;
  return std::all_of(state.begin(), state.end(),
                     [&](const ComplexTerm& term) { return term.state.n == n; });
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

}  // namespace

EvolvedStateSampler::EvolvedStateSampler(const ComplexSuperposition& state, double time,
                                         RandomStreams streams) {
  const double theta =
      streams == RandomStreams::OnePerPoint || OneEnergy(state) ? MidPhase(state, time) : 0;
  const SineAndCosine turn = PortableSinCos(theta);
  cosTheta = turn.cosine;
  sinTheta = turn.sine;
  RealPart real, imaginary;
  for (const ComplexTerm& term : state) {
    const std::complex<double> turned =
        Turned(term.coefficient, PhaseAngle(term.state.n, time) - theta);
    real.Add(turned.real(), term.state);
    imaginary.Add(turned.imag(), term.state);
  }
  const bool both = !real.terms.empty() && !imaginary.terms.empty();
  const bool keepWhole = !both && streams == RandomStreams::OneForAll;
  for (auto [from, to] : {std::pair{&real, &p}, std::pair{&imaginary, &q}}) {
    if (from->terms.empty()) continue;
    // Unit norm, its first term positive; a whole state kept as given.
    if (!keepWhole)
      to->factor = std::copysign(1 / std::sqrt(from->squares), from->terms[0].coefficient);
    for (SuperpositionTerm& term : from->terms) term.coefficient *= to->factor;
    to->sampler.emplace(from->terms);
  }
  if (both) {
    pShare = real.squares / (real.squares + imaginary.squares);
    realPart.emplace(RealPartOf(AtTime(state, time)));
  } else {
    pShare = p.sampler ? 1 : 0;
  }
}

OrbitalPoint EvolvedStateSampler::Sample(RandomSource& random) const {
  if (!p.sampler || !q.sampler) return Sample(0.5, random);
  return Sample(random.NextUniform(), random);
}

OrbitalPoint EvolvedStateSampler::SampleOfStream(std::uint64_t seed, std::uint64_t stream) const {
  RandomSource random(seed, stream);
  return Sample(random.NextUniform(), random);
}

OrbitalPoint EvolvedStateSampler::Sample(double partNumber, RandomSource& random) const {
  const bool fromP = partNumber < pShare;
  OrbitalPoint point = (fromP ? p : q).sampler->Sample(random);
  point.sign = SignAt(point, fromP);
  return point;
}

int EvolvedStateSampler::SignAt(const OrbitalPoint& point, bool fromP) const {
  // Where Re psi is the part the point came from, cos(theta) P (theta 0 or no Q) or
  // -sin(theta) Q (no P), the sampler gave its sign, of the part as it was drawn.
  const int orientation = SignOf((fromP ? p : q).factor);
  if (fromP && (sinTheta == 0 || !q.sampler)) return SignOf(cosTheta) * orientation * point.sign;
  if (!fromP && !p.sampler) return -SignOf(sinTheta) * orientation * point.sign;
  return SignOf((*realPart)(point.x, point.y, point.z));
}

}  // namespace orbital
