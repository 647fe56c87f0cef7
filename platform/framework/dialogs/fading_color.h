// A colour that moves towards the colour of a control's current look over a short time,
// so that hover and focus changes fade instead of jumping.
#pragma once

#include "platform/d3dx10/font/color.h"

class FadingColor {
 public:
  // Moves towards target by elapsedTime seconds (about a tenth of a second to arrive) and
  // returns the colour to draw. The first call takes the target at once.
  D3DXCOLOR Blend(D3DXCOLOR target, float elapsedTime);
  // The next Blend takes its target at once (for a look that must show without delay).
  void Snap() { started_ = false; }

 private:
  D3DXCOLOR current_{0, 0, 0, 0};
  bool started_ = false;
};
