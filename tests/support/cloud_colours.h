// How the tests read the cloud in a picture: which pixels are lit, and in which sign's
// colour (positive points purple, negative ones cyan), with margins wide enough for the
// effect's tint and glow. One reading for every test that looks at the cloud.
#pragma once

namespace cloud_colours {

inline constexpr int kLitLevel = 40;   // a channel above this is drawn on
inline constexpr int kHueMargin = 40;  // red over green (purple) or green over red (cyan)

constexpr bool IsLit(int red, int green, int blue) {
  return red > kLitLevel || green > kLitLevel || blue > kLitLevel;
}
constexpr bool IsPositive(int red, int green, int blue) {
  return IsLit(red, green, blue) && red > green + kHueMargin;
}
constexpr bool IsNegative(int red, int green, int blue) {
  return IsLit(red, green, blue) && green > red + kHueMargin;
}

}  // namespace cloud_colours
