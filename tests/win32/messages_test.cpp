// Parameter packing of mouse messages: points and wheel deltas are signed 16-bit values.
#include <gtest/gtest.h>

#include "platform/win32/window_messages.h"

// Packs values into message parameters and checks that the unpacking macros restore them, sign
// included; the last test fixes which edges of a rectangle count as inside.
TEST(MessagePacking, PointsAreSignExtendedFromSixteenBits) {
  // The low word holds -20 as 0xFFEC, which would read as 65516 without sign extension.
  const LPARAM packed = MAKELPARAM(-20, 479);
  EXPECT_EQ(GET_X_LPARAM(packed), -20);
  EXPECT_EQ(GET_Y_LPARAM(packed), 479);
}

TEST(MessagePacking, WheelDeltaIsTheSignedHighWord) {
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(MAKEWPARAM(0, -120)), -120);
  // The button flag in the low word must not disturb the delta.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(MAKEWPARAM(MK_LBUTTON, 240)), 240);
}

TEST(PointInRect, LeftAndTopEdgesAreInsideRightAndBottomOutside) {
  const RECT rect = {0, 0, 640, 480};
  EXPECT_TRUE(PtInRect(&rect, {0, 0}));
  EXPECT_TRUE(PtInRect(&rect, {639, 479}));
  EXPECT_FALSE(PtInRect(&rect, {640, 10}));
  EXPECT_FALSE(PtInRect(&rect, {10, 480}));
}
