// The radial stage (a mixture over the angular parts) and the direction's stage (a
// rejection between the components at that radius) of the superposition's samples.
#include "superposition_sampler.h"

#include <algorithm>
#include <cmath>

namespace orbital {
namespace {

int SignOf(double value) { return (value > 0) - (value < 0); }

// The coordinate of p_x (m = 1), p_y (m = -1) or p_z (m = 0) in a vector.
double& PAxis(Vector3& vector, int m) { return m == 1 ? vector.x : m == -1 ? vector.y : vector.z; }

// The first index whose cumulative weight exceeds u times the total, for u in (0, 1): the
// count of the leading weights it reaches, summed without branches, which a random target
// would mispredict.
std::size_t Pick(const std::vector<double>& cumulative, double u) {
  const double target = u * cumulative.back();
  std::size_t index = 0;
  for (std::size_t i = 0; i + 1 < cumulative.size(); ++i) index += target >= cumulative[i];
  return index;
}

// The index of the item drawn with probability |weight(item)| / total, for u in (0, 1):
// walks the weights taking each off the target while it reaches them, without branches.
template <class Item, class Weight>
std::size_t PickByMagnitude(const std::vector<Item>& items, double total, double u,
                            const Weight& weight) {
  double target = u * total;
  std::size_t index = 0;
  bool walking = true;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    const double magnitude = std::abs(weight(items[i]));
    walking = walking && target >= magnitude;
    target = walking ? target - magnitude : target;
    index += walking;
  }
  return index;
}

}  // namespace

SuperpositionSampler::SuperpositionSampler(const Superposition& superposition) {
  // With one state there is nothing to interfere, so the parts and shells stay empty and Sample
  // never reaches the mixture code.
  if (superposition.size() == 1) {
    single.emplace(superposition.front().state);
    singleSign = SignOf(superposition.front().coefficient);
    return;
  }
  for (const SuperpositionTerm& term : superposition) {
    const OrbitalState& state = term.state;
    // Terms that differ only in n share an angular function, so their radial functions add before
    // squaring and belong in one part.
    auto part = std::find_if(parts.begin(), parts.end(), [&](const AngularPart& p) {
      return p.l == state.l && p.m == state.m;
    });
    if (part == parts.end()) {
      std::optional<DirectionSampler> direction;
      if (state.l != 1) direction.emplace(state.l, state.m);
      parts.push_back({state.l, state.m, {}, 0.0, AngularFunction(state.l, state.m), direction});
      // push_back may move the vector's storage, so the iterator is taken again.
      part = parts.end() - 1;
    }
    // The shell is kept as an index because the vector of shells can still grow. 2p_x and 2p_y
    // refer to the same shell, so its radial function is evaluated once per radius.
    part->terms.push_back({term.coefficient, ShellIndex(state.n, state.l)});
    part->absoluteSum += std::abs(term.coefficient);
    if (state.l == 1 && !pDirection) pDirection.emplace(1, 0);
  }
  // For 0.6 of 2s and 0.8 of 2p_z the shares become 0.36 and 1.
  double cumulative = 0;
  for (const AngularPart& part : parts) {
    for (const RadialTerm& term : part.terms) cumulative += term.coefficient * term.coefficient;
    partShares.push_back(cumulative);
  }
  shellValues.resize(shells.size());
  amplitudes.resize(parts.size());
  // All the p parts together give one component and each other part at most one, so this capacity
  // suffices and sampling never reallocates it.
  components.reserve(parts.size());
}

std::size_t SuperpositionSampler::ShellIndex(int n, int l) {
  for (std::size_t i = 0; i < shells.size(); ++i)
    if (shells[i].n == n && shells[i].l == l) return i;
  shells.push_back({n, l, RadialSampler(n, l), RadialFunction(n, l)});
  return shells.size() - 1;
}

// Returns a radius from the density summed over directions, where cross terms between different
// parts vanish. Signs between parts therefore matter only later, in the direction's stage.
double SuperpositionSampler::SampleRadius(RandomSource& random) const {
  const AngularPart& part = parts[Pick(partShares, random.NextUniform())];
  // With one n the coefficient only scales the density, so a single draw by inversion is exact.
  if (part.terms.size() == 1)
    return shells[part.terms.front().shell].sampler.Sample(random.NextUniform());
  // Several n: propose term n with probability |c_n| / C, C = sum |c_n|, r from its
  // R_nl^2 r^2, keep with probability (sum c R)^2 / (C sum |c| R^2).
  for (;;) {
    const std::size_t proposed =
        PickByMagnitude(part.terms, part.absoluteSum, random.NextUniform(),
                        [](const RadialTerm& term) { return term.coefficient; });
    const double r = shells[part.terms[proposed].shell].sampler.Sample(random.NextUniform());
    double sum = 0, weightedSquares = 0;
    for (const RadialTerm& term : part.terms) {
      const double radial = shells[term.shell].function(r);
      sum += term.coefficient * radial;
      weightedSquares += std::abs(term.coefficient) * radial * radial;
    }
    // For coefficients 0.6 and 0.8 with both radial values 1, the two sides are 1.96 times the
    // random number and 1.96, so r is kept. With values 1 and -1 the right side falls to 0.04, and
    // about 2 % of such proposals are kept. The strict comparison rejects a radius where the sum
    // is zero.
    if (random.NextUniform() * part.absoluteSum * weightedSquares < sum * sum) return r;
  }
}

// Fills the scratch members that SampleDirection reads, so it must run first for every new radius.
void SuperpositionSampler::PrepareDirection(double r) const {
  for (std::size_t i = 0; i < shells.size(); ++i) shellValues[i] = shells[i].function(r);
  components.clear();
  componentSum = 0;
  // Axes without a p part must stay zero, and values of the previous radius must not leak in.
  pAmplitudes = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    double f = 0;
    for (const RadialTerm& term : parts[i].terms) f += term.coefficient * shellValues[term.shell];
    amplitudes[i] = f;
    // The p parts go into a vector instead of the mixture. Their amplitudes are still stored
    // above, since the acceptance test needs them part by part.
    if (parts[i].l == 1) {
      PAxis(pAmplitudes, parts[i].m) = f;
    } else if (f != 0) {
      components.push_back({f, i, false});
      componentSum += std::abs(f);
    }
  }
  const Vector3& p = pAmplitudes;
  pNorm = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  // At a zero norm there is no axis to turn to, so the p component is left out and pFrame keeps
  // its old, unused value.
  if (pNorm > 0) {
    pFrame = FrameAlong({p.x / pNorm, p.y / pNorm, p.z / pNorm});
    // The part index 0 is only a filler, as turnedP makes SampleComponent ignore it. Amplitudes
    // 0.3 on x and 0.4 on y give one component of 0.5 along (0.6, 0.8, 0).
    components.push_back({pNorm, 0, true});
    componentSum += pNorm;
  }
}

SuperpositionSampler::SignedDirection SuperpositionSampler::SampleComponent(
    const Component& component, RandomSource& random) const {
  if (!component.turnedP) {
    // The optional holds a value here, because components that are not turned come only from parts
    // with l != 1.
    const Direction d = parts[component.part].direction->Sample(random);
    return {d.UnitVector(), SignOf(component.amplitude) * d.sign};
  }
  const Direction d = pDirection->Sample(random);
  // The amplitude is a norm and so positive, which leaves the sign of p_z's own lobe as the sign
  // of the sum.
  return {pFrame.ToWorld(d.UnitVector()), d.sign};
}

Vector3 SuperpositionSampler::SampleComponentUnit(const Component& component,
                                                  RandomSource& random) const {
  if (!component.turnedP) return parts[component.part].direction->SampleUnit(random);
  return pFrame.ToWorld(pDirection->SampleUnit(random));
}

SuperpositionSampler::SignedDirection SuperpositionSampler::SampleDirection(
    RandomSource& random) const {
  if (components.size() == 1) return SampleComponent(components.front(), random);
  for (;;) {
    const std::size_t proposed =
        PickByMagnitude(components, componentSum, random.NextUniform(),
                        [](const Component& component) { return component.amplitude; });
    const Vector3 u = SampleComponentUnit(components[proposed], random);

    // psi's angular sum at u, and the mixture's sum of |a_b| phi_b^2 there.
    double sum = 0, pSum = 0, weightedSquares = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const double harmonic = parts[i].function(u.x, u.y, u.z);
      sum += amplitudes[i] * harmonic;
      if (parts[i].l == 1)
        pSum += amplitudes[i] * harmonic;
      else
        weightedSquares += std::abs(amplitudes[i]) * harmonic * harmonic;
    }
    if (pNorm > 0) weightedSquares += pSum * pSum / pNorm;
    if (random.NextUniform() * componentSum * weightedSquares < sum * sum) return {u, SignOf(sum)};
  }
}

OrbitalPoint SuperpositionSampler::Sample(RandomSource& random) const {
  if (single) {
    OrbitalPoint point = single->Sample(random);
    // The lone sampler knows nothing of the coefficient, so a negative one flips the sign here.
    point.sign *= singleSign;
    return point;
  }
  for (;;) {
    const double r = SampleRadius(random);
    PrepareDirection(r);
    // A new radius is needed, since SampleDirection would have no component to choose from.
    if (components.empty()) continue;  // r exactly on a node of every part: never in practice
    const SignedDirection direction = SampleDirection(random);
    const Vector3& u = direction.unit;
    return {r * u.x, r * u.y, r * u.z, direction.sign};
  }
}

}  // namespace orbital
