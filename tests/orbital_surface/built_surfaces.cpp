// A map from the request to its surface.
#include "built_surfaces.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "state_expression.h"

// Parses expressions into states and keeps finished surfaces in a static map keyed by expression,
// grid size and probability, so tests repeating a request share one mesh.
orbital::ComplexSuperposition StateNamed(const std::string& expression) {
  const orbital::ParsedStateExpression parsed = orbital::ParseStateExpression(expression);
  EXPECT_EQ(parsed.error, "") << expression;
  return parsed.terms;
}

const BoundarySurface& SurfaceOf(const std::string& expression, int gridPoints, double probability) {
  static std::map<std::tuple<std::string, int, double>, BoundarySurface> built;
  const auto key = std::make_tuple(expression, gridPoints, probability);
  const auto found = built.find(key);
  if (found != built.end()) return found->second;
  std::string error;
  std::optional<BoundarySurface> surface =
      BuildBoundarySurface(StateNamed(expression), SurfaceRequest{probability, gridPoints}, &error);
  EXPECT_TRUE(surface) << expression << ": " << error;
  // A failed build is stored too, as an empty surface. Entries of a std::map stay put, so
  // references handed out earlier survive later insertions.
  return built[key] = surface ? std::move(*surface) : BoundarySurface{};
}
