// Helpers shared by the sampler's tests: states from expressions, draws of many points,
// means with their standard errors, and the Kolmogorov-Smirnov distance.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "complex_superposition.h"
#include "orbital_sampler.h"
#include "random_source.h"
#include "superposition.h"

namespace orbital::testing {

// The state an expression names; a test fails where the expression is refused.
ComplexSuperposition StateOf(const char* expression);

// `count` points of the state from a generator seeded with `seed`.
std::vector<OrbitalPoint> DrawPoints(const OrbitalState& state, std::size_t count,
                                     std::uint64_t seed);

std::vector<OrbitalPoint> DrawPoints(const Superposition& superposition, std::size_t count,
                                     std::uint64_t seed);

// The same for any state at a time (atomic units), drawn as orbital-sample draws them or
// each from a stream of its own.
std::vector<OrbitalPoint> DrawPoints(const ComplexSuperposition& state, double time,
                                     std::size_t count, std::uint64_t seed,
                                     RandomStreams streams = RandomStreams::OneForAll);

struct MeanEstimate {
  double mean;
  double standardError;
};

MeanEstimate EstimateMean(const std::vector<double>& values);

// sup |empirical distribution - cdf| of the values (which it sorts).
double KolmogorovSmirnovDistance(std::vector<double> values,
                                 const std::function<double(double)>& cdf);

// The distance above which a sample of `count` is rejected at significance 0.001.
double KolmogorovSmirnovCritical(std::size_t count);

double Radius(const OrbitalPoint& point);

}  // namespace orbital::testing
