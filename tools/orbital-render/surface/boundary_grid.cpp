// Two passes: a coarse cube finds where the region is, a fine box around it finds psi*.
#include "tools/orbital-render/surface/boundary_grid.h"

#include <algorithm>
#include <cmath>

#include "radial_extent.h"
#include "tools/orbital-render/surface/enclosing_level.h"

namespace {

using Point = std::array<double, 3>;

constexpr int kCoarsePoints = 40;
constexpr int kMostPoints = 320;
constexpr int kAttempts = 6;
constexpr double kGrowth = 1.5;
// A coarse cube that misses the share may be too small or too coarse: its cells'
// |psi|^2 miss a little of 1 at 1s's cusp, which a share near 1 cannot spare.
constexpr double kCoarseGrowth = 1.25;
// The coarse grid's region is taken down to this share of its level, and a margin of
// cells is added, so that the fine grid's region, a little larger or smaller, fits.
constexpr double kCoarseLevelShare = 0.5;
constexpr double kMarginCells = 2;

struct Bounds {
  Point low;
  Point high;
};

GridBox CubeOf(double radius, int points) {
  return BoxSpanning({-radius, -radius, -radius}, {radius, radius, radius},
                     2 * radius / (points - 1));
}

// The level of a grid whose region |psi| > level holds the probability, and whether that
// region closes inside the box (no face reaches share times the level).
struct GridLevel {
  std::optional<double> level;
  bool closed = false;
};

GridLevel LevelOf(const AmplitudeGrid& grid, double probability, double share) {
  const std::optional<double> level = EnclosingLevel(grid.values, grid.box.CellVolume(), probability);
  return {level, level && grid.LargestOnFaces() < share * *level};
}

int Finer(int points) { return std::min(kMostPoints, points * 3 / 2); }

Bounds RegionBounds(const AmplitudeGrid& grid, double level) {
  const GridBox& box = grid.box;
  Bounds bounds{box.Point(box.counts[0] - 1, box.counts[1] - 1, box.counts[2] - 1), box.origin};
  for (int i = 0; i < box.counts[0]; ++i) {
    for (int j = 0; j < box.counts[1]; ++j) {
      for (int k = 0; k < box.counts[2]; ++k) {
        if (std::abs(grid.values[box.Index(i, j, k)]) < level) continue;
        const Point p = box.Point(i, j, k);
        for (int axis = 0; axis < 3; ++axis) {
          bounds.low[axis] = std::min(bounds.low[axis], p[axis] - kMarginCells * box.spacing);
          bounds.high[axis] = std::max(bounds.high[axis], p[axis] + kMarginCells * box.spacing);
        }
      }
    }
  }
  return bounds;
}

Bounds Grown(const Bounds& bounds, double factor) {
  Bounds grown = bounds;
  for (int axis = 0; axis < 3; ++axis) {
    const double middle = 0.5 * (bounds.low[axis] + bounds.high[axis]);
    const double half = 0.5 * (bounds.high[axis] - bounds.low[axis]) * factor;
    grown.low[axis] = middle - half;
    grown.high[axis] = middle + half;
  }
  return grown;
}

GridBox BoxOf(const Bounds& bounds, int points) {
  double longest = 0;
  for (int axis = 0; axis < 3; ++axis) longest = std::max(longest, bounds.high[axis] - bounds.low[axis]);
  return BoxSpanning(bounds.low, bounds.high, longest / (points - 1));
}

}  // namespace

std::optional<LevelGrid> SampleLevelGrid(const orbital::ComplexSuperposition& state,
                                         const StateAmplitude& amplitude, double probability,
                                         int gridPoints, std::string* error) {
  // Nearly all of what the region leaves out lies inside this sphere.
  double radius = orbital::RadiusHoldingProbability(state, 1 - (1 - probability) / 10);
  std::optional<Bounds> bounds;
  for (int attempt = 0, points = kCoarsePoints; attempt < kAttempts && !bounds; ++attempt) {
    const AmplitudeGrid coarse = SampleAmplitudes(amplitude, CubeOf(radius, points));
    const GridLevel found = LevelOf(coarse, probability, kCoarseLevelShare);
    if (found.closed) bounds = RegionBounds(coarse, kCoarseLevelShare * *found.level);
    radius *= kCoarseGrowth;
    points = Finer(points);
  }
  // A box that holds less than the share is too coarse; one whose faces reach the level,
  // too small.
  for (int attempt = 0; bounds && attempt < kAttempts; ++attempt) {
    AmplitudeGrid grid = SampleAmplitudes(amplitude, BoxOf(*bounds, gridPoints));
    const GridLevel found = LevelOf(grid, probability, 1.0);
    if (found.closed) return LevelGrid{std::move(grid), *found.level};
    if (found.level)
      bounds = Grown(*bounds, kGrowth);
    else
      gridPoints = Finer(gridPoints);
  }
  *error = "no grid around the nucleus holds the region that encloses that probability";
  return std::nullopt;
}
