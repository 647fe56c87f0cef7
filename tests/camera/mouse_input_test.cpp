// The base camera's held buttons, mouse capture and wheel accumulation.
#include <gtest/gtest.h>

#include "tests/camera/camera_messages.h"
#include "tests/camera/camera_probes.h"

namespace {

using camera_test::CaptureTakenBy;
using camera_test::Send;
using camera_test::SendAt;
using camera_test::Wheel;
using recording::Platform;

class MouseInputTest : public FreshPlatform, public ::testing::Test {
 protected:
  BaseCameraProbe camera;
};

struct ButtonCase {
  const char* name;
  UINT press;
  UINT release;
  INT mask;
  // Pointer to member that lets one test body check whichever flag belongs to the case's button.
  bool BaseCameraProbe::*held;
};

class ButtonTest : public MouseInputTest, public ::testing::WithParamInterface<ButtonCase> {};

// The message point (10, 20) and the cursor (700, 400) differ on purpose: prevCursor must come
// from the cursor position and not from the message. A handled press returns 1 and a release
// returns 0.
TEST_P(ButtonTest, PressInsideHoldsAndCapturesReleaseLetsGo) {
  const ButtonCase& c = GetParam();
  Platform().cursor = {700, 400};
  EXPECT_EQ(SendAt(camera, c.press, 10, 20), 1);
  EXPECT_EQ(camera.heldButtons, c.mask);
  EXPECT_TRUE(camera.*c.held);
  EXPECT_EQ(Platform().setCaptureCount, 1);
  EXPECT_EQ(Platform().capture, recording::kMainWindow);
  EXPECT_EQ(camera.prevCursor.x, 700);
  EXPECT_EQ(camera.prevCursor.y, 400);

  EXPECT_EQ(SendAt(camera, c.release, 10, 20), 0);
  EXPECT_EQ(camera.heldButtons, 0);
  EXPECT_FALSE(camera.*c.held);
  EXPECT_EQ(Platform().releaseCaptureCount, 1);
}

// Windows sends a double-click message in place of the second press, so it has to hold the button
// just as a press does. The ordinary release message ends both.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTest,
    ::testing::Values(ButtonCase{"Left", WM_LBUTTONDOWN, WM_LBUTTONUP, ButtonMaskLeft,
                                 &BaseCameraProbe::leftHeld},
                      ButtonCase{"LeftDouble", WM_LBUTTONDBLCLK, WM_LBUTTONUP, ButtonMaskLeft,
                                 &BaseCameraProbe::leftHeld},
                      ButtonCase{"Middle", WM_MBUTTONDOWN, WM_MBUTTONUP, ButtonMaskMiddle,
                                 &BaseCameraProbe::middleHeld},
                      ButtonCase{"MiddleDouble", WM_MBUTTONDBLCLK, WM_MBUTTONUP, ButtonMaskMiddle,
                                 &BaseCameraProbe::middleHeld},
                      ButtonCase{"Right", WM_RBUTTONDOWN, WM_RBUTTONUP, ButtonMaskRight,
                                 &BaseCameraProbe::rightHeld},
                      ButtonCase{"RightDouble", WM_RBUTTONDBLCLK, WM_RBUTTONUP, ButtonMaskRight,
                                 &BaseCameraProbe::rightHeld}),
    [](const auto& info) { return std::string(info.param.name); });

// The two presses combine in the mask. Releasing left leaves the right bit set, so the capture
// must stay, or a right drag leaving the window would lose its messages.
TEST_F(MouseInputTest, CaptureIsReleasedOnlyWhenTheLastHeldButtonGoesUp) {
  SendAt(camera, WM_LBUTTONDOWN, 5, 5);
  SendAt(camera, WM_RBUTTONDOWN, 5, 5);
  EXPECT_EQ(camera.heldButtons, ButtonMaskLeft | ButtonMaskRight);
  SendAt(camera, WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(Platform().releaseCaptureCount, 0);
  EXPECT_EQ(camera.heldButtons, ButtonMaskRight);
  SendAt(camera, WM_RBUTTONUP, 5, 5);
  EXPECT_EQ(Platform().releaseCaptureCount, 1);
}

// The capture is taken before or regardless of the rectangle test, so a press that holds nothing
// still needs a matching release of the capture.
TEST_F(MouseInputTest, PressOutsidePressRectCapturesButHoldsNothing) {
  camera.SetPressRect({0, 0, 100, 100});
  EXPECT_EQ(SendAt(camera, WM_LBUTTONDOWN, 100, 50), 1);  // the right edge is outside
  EXPECT_EQ(camera.heldButtons, 0);
  EXPECT_FALSE(camera.leftHeld);
  EXPECT_EQ(Platform().setCaptureCount, 1);
  // With no flag set, the release of any button lets the capture go.
  SendAt(camera, WM_MBUTTONUP, 100, 50);
  EXPECT_EQ(Platform().releaseCaptureCount, 1);
}

// The rectangle is half-open: 0 is inside and 100 is outside on both axes, the same rule PtInRect
// uses.
TEST_F(MouseInputTest, PressRectIncludesLeftAndTopEdges) {
  camera.SetPressRect({0, 0, 100, 100});
  SendAt(camera, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(camera.heldButtons, ButtonMaskLeft);
  SendAt(camera, WM_RBUTTONDOWN, 50, 100);  // bottom edge: outside
  EXPECT_EQ(camera.heldButtons, ButtonMaskLeft);
}

// A coordinate of -10 travels as the 16-bit value 0xFFF6. Read as unsigned it would be 65526,
// outside the rectangle, and the button would not be held.
TEST_F(MouseInputTest, PointsAreSignExtendedFrom16Bits) {
  camera.SetPressRect({-50, -50, 50, 50});
  SendAt(camera, WM_LBUTTONDOWN, -10, -10);
  EXPECT_EQ(camera.heldButtons, ButtonMaskLeft);
}

// The delta sits in the high word as a signed 16-bit number: 120 + 120 - 360 = -120. Motion
// smaller than a notch is added as it stands, so one more unit gives -119.
TEST_F(MouseInputTest, WheelMotionAccumulatesSignExtended) {
  Wheel(camera, 1);
  Wheel(camera, 1);
  EXPECT_EQ(camera.wheelTotal, 240);
  Wheel(camera, -3);
  EXPECT_EQ(camera.wheelTotal, -120);
  EXPECT_EQ(Send(camera, WM_MOUSEWHEEL, MAKEWPARAM(0, 1)), 0);
  EXPECT_EQ(camera.wheelTotal, -119);
}

TEST_F(MouseInputTest, MouseMoveChangesNothing) {
  SendAt(camera, WM_LBUTTONDOWN, 5, 5);
  // Taken after the press, so the comparison below sees only what the move itself causes.
  const int captures = Platform().setCaptureCount;
  EXPECT_EQ(SendAt(camera, WM_MOUSEMOVE, 300, 200), 0);
  EXPECT_EQ(camera.heldButtons, ButtonMaskLeft);
  EXPECT_EQ(Platform().setCaptureCount, captures);
  EXPECT_EQ(Platform().releaseCaptureCount, 0);
}

struct CaptureCase {
  const char* name;
  bool buttonHeld;
  HWND taker;
  // Whether the held buttons are expected to be dropped and the capture released.
  bool clears;
};

class CaptureChangedTest : public MouseInputTest,
                           public ::testing::WithParamInterface<CaptureCase> {};

// Two buttons are held so that a handler clearing just one of them would be caught. Without this
// clearing, a button released over the other window would stay held, as its release message never
// reaches the camera.
TEST_P(CaptureChangedTest, AnotherWindowTakingTheCaptureDropsHeldButtons) {
  const CaptureCase& c = GetParam();
  if (c.buttonHeld) {
    SendAt(camera, WM_LBUTTONDOWN, 5, 5);
    SendAt(camera, WM_MBUTTONDOWN, 5, 5);
  }
  CaptureTakenBy(camera, c.taker);
  EXPECT_EQ(Platform().releaseCaptureCount, c.clears ? 1 : 0);
  // The condition groups as (held and not cleared), and the mask is both bits or 0, so one value
  // serves for the mask and both flags.
  const INT expectedHeld = c.buttonHeld && !c.clears ? ButtonMaskLeft | ButtonMaskMiddle : 0;
  EXPECT_EQ(camera.heldButtons, expectedHeld);
  EXPECT_EQ(camera.leftHeld, expectedHeld != 0);
  EXPECT_EQ(camera.middleHeld, expectedHeld != 0);
}

// A null taker is not the camera's own window and therefore clears as well. The camera's own
// window as taker changes nothing, and with no button held there is no capture to release.
INSTANTIATE_TEST_SUITE_P(
    Takers, CaptureChangedTest,
    ::testing::Values(CaptureCase{"OtherWindowWhileHeld", true, recording::kOtherWindow, true},
                      CaptureCase{"ReleasedWhileHeld", true, nullptr, true},
                      CaptureCase{"ThisWindowWhileHeld", true, recording::kMainWindow, false},
                      CaptureCase{"OtherWindowNothingHeld", false, recording::kOtherWindow, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
