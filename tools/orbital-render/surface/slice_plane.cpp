// Numbers are read with std::from_chars, so the user's locale cannot change them.
#include "tools/orbital-render/surface/slice_plane.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

using Vector = std::array<double, 3>;

constexpr double kLargestOffset = 1e4;  // Bohr radii: far beyond any state's reach

bool ReadNumber(std::string_view text, double* number) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [last, failure] = std::from_chars(text.data(), end, *number);
  // Requiring last == end refuses trailing text such as "1.5a", and isfinite refuses "inf" and
  // "nan", which from_chars reads. The target may have been overwritten even when the result is
  // false.
  return !text.empty() && failure == std::errc() && last == end && std::isfinite(*number);
}

Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The vector must not be zero; ParseSlicePlane turns such normals away before they get here.
Vector Unit(const Vector& v) {
  const double length = std::sqrt(Dot(v, v));
  return {v[0] / length, v[1] / length, v[2] / length};
}

Vector Axis(int axis) {
  Vector v{0, 0, 0};
  v[axis] = 1;
  return v;
}

// The named plane of an axis: its picture's axes as books draw them.
SlicePlane AxisPlane(int axis, double offset) {
  static const int kRight[3] = {1, 0, 0};  // x=c: y right; y=c: x right; z=c: x right
  static const int kUp[3] = {2, 2, 1};
  static const char* const kNames[3] = {"x", "y", "z"};
  return {Axis(axis), offset, Axis(kRight[axis]), Axis(kUp[axis]), kNames[kRight[axis]], kNames[kUp[axis]]};
}

SlicePlane NormalPlane(const Vector& direction, double offset) {
  const Vector normal = Unit(direction);
  // A normal along an axis gets the named plane and its axis labels. A negative one flips the
  // offset instead: 0,0,-2=3 has unit normal -z, so it becomes z=-3, the same plane.
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(normal[axis]) == 1) return AxisPlane(axis, offset * normal[axis]);
  // Up is z as far as the plane allows. Within about 2.6 degrees of z too little of z would be
  // left in the plane to give a steady direction, so y takes over.
  const Vector along = std::abs(normal[2]) > 0.999 ? Axis(1) : Axis(2);
  // Taking away the part along the normal leaves a vector in the plane: for normal (1, 0, 1), up
  // becomes (-0.71, 0, 0.71) and right, from the cross product, (0, 1, 0).
  const double share = Dot(along, normal);
  const Vector up = Unit({along[0] - share * normal[0], along[1] - share * normal[1], along[2] - share * normal[2]});
  return {normal, offset, Cross(up, normal), up, "", ""};
}

// Empty parts are kept, so "x=" gives "x" and "", and the number check then refuses the second.
// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
    parts.push_back(text.substr(0, at));
  parts.push_back(text);
  return parts;
}

}  // namespace

std::array<double, 3> SlicePlane::PointAt(double u, double v) const {
  Vector p{};
  // Since right and up are perpendicular to the unit normal, u = v = 0 is the plane's point
  // nearest the origin.
  for (int axis = 0; axis < 3; ++axis) p[axis] = offset * normal[axis] + u * right[axis] + v * up[axis];
  return p;
}

std::optional<SlicePlane> ParseSlicePlane(std::string_view text, std::string* error) {
  const std::string wanted =
      "give x=C, y=C or z=C, or a normal and an offset as NX,NY,NZ=C (C in Bohr radii), not '" +
      std::string(text) + "'";
  const std::vector<std::string_view> sides = Split(text, '=');
  double offset = 0;
  if (sides.size() != 2 || !ReadNumber(sides[1], &offset) || std::abs(offset) > kLargestOffset) {
    *error = wanted;
    return std::nullopt;
  }
  const std::string_view left = sides[0];
  // Stepping the pointer into "xyz" gives a view of one letter. The match is exact, so "x " with a
  // space falls through to the three-number form and is refused there.
  for (int axis = 0; axis < 3; ++axis)
    if (left == std::string_view("xyz" + axis, 1)) return AxisPlane(axis, offset);
  const std::vector<std::string_view> numbers = Split(left, ',');
  Vector normal{};
  if (numbers.size() != 3 || !ReadNumber(numbers[0], &normal[0]) || !ReadNumber(numbers[1], &normal[1]) ||
      !ReadNumber(numbers[2], &normal[2])) {
    *error = wanted;
    return std::nullopt;
  }
  const double length = std::sqrt(Dot(normal, normal));
  // Finite components are not enough: squaring 1e200 overflows to infinity and squaring 1e-200
  // underflows to 0, and neither length can be divided by.
  if (!(length > 0) || !std::isfinite(length)) {
    *error = "the plane's normal " + std::string(left) + " has no direction";
    return std::nullopt;
  }
  // The offset is a distance along the unit normal and is not scaled by the given length: 0,0,2=3
  // means z=3, not z=1.5.
  return NormalPlane(normal, offset);
}
