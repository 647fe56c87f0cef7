// The plane of a slice: "x=0", "y=1.5", "z=-2", or a normal and an offset "1,1,0=0.5"
// (the points p with p . n = 0.5 for the unit n along (1, 1, 0)), in Bohr radii of the
// physics frame, with the directions its picture shows to the right and up.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct SlicePlane {
  std::array<double, 3> normal;  // unit
  double offset;                 // of the plane from the nucleus along the normal
  std::array<double, 3> right;   // unit, in the plane: the picture's x
  std::array<double, 3> up;      // unit, in the plane: the picture's y
  std::string rightName;         // "x", "y" or "z" when right is that axis, else ""
  std::string upName;

  // The point of the plane at picture coordinates (u, v) about its foot point.
  std::array<double, 3> PointAt(double u, double v) const;
};

// The picture's axes: for "z=c" x right and y up, for "x=c" y right and z up, for "y=c"
// x right and z up, as books draw them; for another normal, up is z's direction in the
// plane (y's when the normal is along z) and right is up x normal, so the plane is seen
// from the normal's side. None, with error set to what is wrong, for any other text.
std::optional<SlicePlane> ParseSlicePlane(std::string_view text, std::string* error);
