// A box of grid points equally spaced along x, y and z, in Bohr radii of the physics frame.
#pragma once

#include <array>
#include <cstddef>

struct GridBox {
  std::array<double, 3> origin{};  // where point (0, 0, 0) is
  double spacing = 1;
  std::array<int, 3> counts{};     // points along x, y and z

  std::size_t PointCount() const;
  // Points are stored with z running fastest, then y, then x.
  std::size_t Index(int i, int j, int k) const;
  std::array<double, 3> Point(int i, int j, int k) const;
  double CellVolume() const { return spacing * spacing * spacing; }
};

// The box from `low` to at least `high` with `spacing` between points.
GridBox BoxSpanning(const std::array<double, 3>& low, const std::array<double, 3>& high,
                    double spacing);
