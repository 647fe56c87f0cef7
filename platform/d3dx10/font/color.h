// D3DXCOLOR: a colour of four floats (red, green, blue, alpha, each 0 to 1), as the font
// and sprite take it.
#pragma once

struct D3DXCOLOR {
  float r, g, b, a;

  D3DXCOLOR() = default;
  constexpr D3DXCOLOR(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  constexpr bool operator==(const D3DXCOLOR&) const = default;
};
