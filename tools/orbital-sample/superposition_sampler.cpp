// Regrouping the terms into components, and the rejection step between them.
#include "superposition_sampler.h"

#include <algorithm>
#include <cmath>

namespace orbital {
namespace {

int SignOf(double value) { return (value > 0) - (value < 0); }

bool IsPOfShell(const SuperpositionTerm& term, int n) { return term.state.l == 1 && term.state.n == n; }

int PTermCount(const Superposition& superposition, int n) {
  int count = 0;
  for (const SuperpositionTerm& term : superposition) count += IsPOfShell(term, n);
  return count;
}

// The coefficients of the p terms of shell n as a vector (m = 1 is x, m = -1 is y, m = 0
// is z), so that sum c_m p_m is |c| times the p orbital along c.
Vector3 PCoefficients(const Superposition& superposition, int n) {
  Vector3 c{0, 0, 0};
  for (const SuperpositionTerm& term : superposition) {
    if (!IsPOfShell(term, n)) continue;
    (term.state.m == 1 ? c.x : term.state.m == -1 ? c.y : c.z) = term.coefficient;
  }
  return c;
}

}  // namespace

SuperpositionSampler::SuperpositionSampler(const Superposition& superposition) {
  // Components in the order of their first term.
  std::vector<int> turnedShells;
  for (const SuperpositionTerm& term : superposition) {
    const int n = term.state.n;
    if (term.state.l != 1 || PTermCount(superposition, n) == 1) {
      components.push_back({term.coefficient, OrbitalSampler(term.state),
                            OrbitalWaveFunction(term.state), std::nullopt});
      continue;
    }
    if (std::find(turnedShells.begin(), turnedShells.end(), n) != turnedShells.end()) continue;
    turnedShells.push_back(n);
    const Vector3 c = PCoefficients(superposition, n);
    const double norm = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    const OrbitalState pz{n, 1, 0};
    components.push_back({norm, OrbitalSampler(pz), OrbitalWaveFunction(pz),
                          FrameAlong({c.x / norm, c.y / norm, c.z / norm})});
  }

  for (const Component& component : components) amplitudeSum += std::abs(component.amplitude);
  double cumulative = 0;
  for (const Component& component : components) {
    cumulative += std::abs(component.amplitude);
    cumulativeShares.push_back(cumulative / amplitudeSum);
  }
}

OrbitalPoint SuperpositionSampler::SampleComponent(const Component& component,
                                                   RandomSource& random) const {
  OrbitalPoint point = component.sampler.Sample(random);
  if (component.frame) {
    const Vector3 world = component.frame->ToWorld({point.x, point.y, point.z});
    point.x = world.x;
    point.y = world.y;
    point.z = world.z;
  }
  point.sign *= SignOf(component.amplitude);
  return point;
}

double SuperpositionSampler::ValueAt(const Component& component, const OrbitalPoint& point) const {
  Vector3 local{point.x, point.y, point.z};
  if (component.frame) local = component.frame->ToLocal(local);
  return component.amplitude * component.phi(local.x, local.y, local.z);
}

OrbitalPoint SuperpositionSampler::Sample(RandomSource& random) const {
  if (components.size() == 1) return SampleComponent(components.front(), random);
  for (;;) {
    const double pick = random.NextUniform();
    std::size_t chosen = 0;
    while (chosen + 1 < components.size() && pick >= cumulativeShares[chosen]) ++chosen;
    OrbitalPoint point = SampleComponent(components[chosen], random);

    double sum = 0, weightedSquares = 0;
    for (const Component& component : components) {
      const double value = ValueAt(component, point);
      sum += value;
      weightedSquares += value * value / std::abs(component.amplitude);
    }
    if (random.NextUniform() * amplitudeSum * weightedSquares < sum * sum) {
      point.sign = SignOf(sum);
      return point;
    }
  }
}

}  // namespace orbital
