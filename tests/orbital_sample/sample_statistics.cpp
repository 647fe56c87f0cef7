// Plain estimators for the statistical tests, and states by their expressions.
#include "sample_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "evolved_state_sampler.h"
#include "state_expression.h"
#include "superposition_sampler.h"

namespace orbital::testing {

// Turns state expressions into sampled points and reduces numbers taken from such points to
// figures a test can compare. The DrawPoints overloads for a single state and for a real
// superposition convert their argument and end in the one for a complex state at a time. A refused
// expression is recorded as a non-fatal failure, so StateOf still returns the parser's terms and
// the calling test runs on.
ComplexSuperposition StateOf(const char* expression) {
  ParsedStateExpression parsed = ParseStateExpression(expression);
  EXPECT_EQ(parsed.error, "") << expression;
  return parsed.terms;
}

std::vector<OrbitalPoint> DrawPoints(const OrbitalState& state, std::size_t count,
                                     std::uint64_t seed) {
  // A single state is sampled by OrbitalSampler itself.
  return DrawPoints(SingleState(state), count, seed);
}

std::vector<OrbitalPoint> DrawPoints(const Superposition& superposition, std::size_t count,
                                     std::uint64_t seed) {
  // At time 0 a real state's points are SuperpositionSampler's, number for number.
  return DrawPoints(ToComplex(superposition), 0, count, seed);
}

std::vector<OrbitalPoint> DrawPoints(const ComplexSuperposition& state, double time,
                                     std::size_t count, std::uint64_t seed,
                                     RandomStreams streams) {
  const EvolvedStateSampler sampler(state, time, streams);
  RandomSource random(seed);
  std::vector<OrbitalPoint> points(count);
  // OneForAll hands the same `random` to each draw in turn, while the other choice passes the seed
  // and the index and leaves `random` unused.
  for (std::size_t i = 0; i < count; ++i)
    points[i] = streams == RandomStreams::OneForAll ? sampler.Sample(random)
                                                    : sampler.SampleOfStream(seed, i);
  return points;
}

MeanEstimate EstimateMean(const std::vector<double>& values) {
  double sum = 0.0;
  for (double value : values) sum += value;
  const double mean = sum / values.size();
  double squares = 0.0;
  for (double value : values) squares += (value - mean) * (value - mean);
  // Dividing by n - 1 needs at least two values: 1 and 3 give mean 2, variance 2 and standard
  // error 1.
  const double variance = squares / (values.size() - 1);
  return {mean, std::sqrt(variance / values.size())};
}

double KolmogorovSmirnovDistance(std::vector<double> values,
                                 const std::function<double(double)>& cdf) {
  std::sort(values.begin(), values.end());
  const double count = values.size();
  double distance = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double expected = cdf(values[i]);
    // The empirical distribution jumps from i/n to (i+1)/n at this value, so both sides count: a
    // lone value with cdf 0.3 gives max(0.3, 0.7) = 0.7.
    distance = std::max({distance, expected - i / count, (i + 1) / count - expected});
  }
  return distance;
}

double KolmogorovSmirnovCritical(std::size_t count) {
  return 1.9495 / std::sqrt(static_cast<double>(count));
}

double Radius(const OrbitalPoint& point) {
  return std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
}

}  // namespace orbital::testing
