// Exponential approach: the remaining difference shrinks to 0.7 every 1/30 second.
#include "platform/framework/dialogs/fading_color.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the last colour drawn and moves all four channels by the same time-based share towards the
// target.
constexpr float kRemainingPerThirtieth = 0.7f;

float Mix(float from, float to, float amount) { return from + (to - from) * amount; }

}  // namespace

D3DXCOLOR FadingColor::Blend(D3DXCOLOR target, float elapsedTime) {
  if (!started_) {
    current_ = target;
    started_ = true;
    return current_;
  }
  // The power makes the fade independent of the frame rate: 1/60 second leaves 0.7^0.5, about
  // 0.837, of the difference, and two such frames leave 0.7, as one frame of 1/30 does. Negative
  // time counts as none.
  const float amount = 1.0f - std::pow(kRemainingPerThirtieth, 30.0f * std::max(elapsedTime, 0.0f));
  current_ = D3DXCOLOR{Mix(current_.r, target.r, amount), Mix(current_.g, target.g, amount),
                       Mix(current_.b, target.b, amount), Mix(current_.a, target.a, amount)};
  return current_;
}
