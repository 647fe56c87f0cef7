// The base camera's key map and held-action counting.
#include <gtest/gtest.h>

#include "platform/win32/virtual_keys.h"
#include "tests/camera/camera_messages.h"
#include "tests/camera/camera_probes.h"

namespace {

using camera_test::KeyDown;
using camera_test::KeyUp;
using camera_test::Send;

// Sends key messages to a camera probe and reads back its per-action flags and its count of held
// actions. A press raises the count only when the action's flag was still clear, while a release
// of a mapped key always lowers it. Each test gets a new fixture, so flags and count never carry
// over from one test to the next.
class KeyInputTest : public FreshPlatform, public ::testing::Test {
 protected:
  bool Held(CameraAction action) const { return camera.actionHeld[static_cast<int>(action)]; }

  BaseCameraProbe camera;
};

struct KeyCase {
  UINT key;
  CameraAction action;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case. The
// key appears as its number, so 'W' reads as "key 87".
void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << "key " << key.key << " action " << static_cast<int>(key.action);
}

class ActionForKeyTest : public KeyInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ActionForKeyTest, MapsTheKeyToItsAction) {
  EXPECT_EQ(camera.ActionForKey(GetParam().key), GetParam().action);
}

// Letter keys arrive as their upper-case character codes. The lower-case 'w' is 0x77, which is the
// virtual key code of F8, so it must map to nothing. Window messages report either Ctrl key as
// VK_CONTROL, and the left and right codes stay unmapped.
INSTANTIATE_TEST_SUITE_P(
    Keys, ActionForKeyTest,
    ::testing::Values(
        KeyCase{VK_LEFT, CameraAction::SlideLeft}, KeyCase{'A', CameraAction::SlideLeft},
        KeyCase{VK_NUMPAD4, CameraAction::SlideLeft}, KeyCase{VK_RIGHT, CameraAction::SlideRight},
        KeyCase{'D', CameraAction::SlideRight}, KeyCase{VK_NUMPAD6, CameraAction::SlideRight},
        KeyCase{VK_UP, CameraAction::Forward}, KeyCase{'W', CameraAction::Forward},
        KeyCase{VK_NUMPAD8, CameraAction::Forward}, KeyCase{VK_DOWN, CameraAction::Backward},
        KeyCase{'S', CameraAction::Backward}, KeyCase{VK_NUMPAD2, CameraAction::Backward},
        KeyCase{VK_PRIOR, CameraAction::Rise}, KeyCase{'E', CameraAction::Rise},
        KeyCase{VK_NUMPAD9, CameraAction::Rise}, KeyCase{VK_NEXT, CameraAction::Sink},
        KeyCase{'Q', CameraAction::Sink}, KeyCase{VK_NUMPAD3, CameraAction::Sink},
        KeyCase{VK_HOME, CameraAction::Home}, KeyCase{VK_CONTROL, CameraAction::Ctrl},
        KeyCase{'X', CameraAction::NoAction}, KeyCase{VK_LCONTROL, CameraAction::NoAction},
        KeyCase{VK_RCONTROL, CameraAction::NoAction}, KeyCase{VK_END, CameraAction::NoAction},
        KeyCase{VK_NUMPAD5, CameraAction::NoAction}, KeyCase{'w', CameraAction::NoAction}));

TEST_F(KeyInputTest, AutoRepeatCountsOnceAndTheReleaseBringsTheCountBack) {
  // The first press sets the flag and makes the count 1; the four repeats find the flag set and
  // add nothing.
  for (int repeat = 0; repeat < 5; ++repeat) KeyDown(camera, 'W');
  EXPECT_EQ(camera.heldKeyCount, 1);
  EXPECT_TRUE(Held(CameraAction::Forward));
  KeyUp(camera, 'W');
  EXPECT_EQ(camera.heldKeyCount, 0);
  EXPECT_FALSE(Held(CameraAction::Forward));
}

TEST_F(KeyInputTest, ReleaseWithoutPressCountsBelowZero) {
  // The release subtracts without looking at the flag, so the count goes from 0 to -1.
  KeyUp(camera, 'A');
  EXPECT_EQ(camera.heldKeyCount, -1);
  EXPECT_FALSE(Held(CameraAction::SlideLeft));
}

TEST_F(KeyInputTest, UnmappedKeysChangeNothing) {
  // The braces around 'X' make it a UINT, because a braced list in a range-for needs one element
  // type.
  for (UINT key : {UINT{'X'}, VK_LCONTROL, VK_RCONTROL, VK_F2}) {
    EXPECT_EQ(Send(camera, WM_KEYDOWN, key), 0);
    EXPECT_EQ(Send(camera, WM_KEYUP, key), 0);
  }
  EXPECT_EQ(camera.heldKeyCount, 0);
  for (bool held : camera.actionHeld) EXPECT_FALSE(held);
}

TEST_F(KeyInputTest, TwoKeysOfOneActionCountAsOneHeldAction) {
  KeyDown(camera, 'W');
  // Forward is already held through 'W', so this press adds nothing.
  KeyDown(camera, VK_UP);
  EXPECT_EQ(camera.heldKeyCount, 1);
  KeyUp(camera, 'W');  // the action is released although VK_UP is still down
  EXPECT_EQ(camera.heldKeyCount, 0);
  EXPECT_FALSE(Held(CameraAction::Forward));
  // The flag is already clear, yet this second release still subtracts: 1, 0, then -1.
  KeyUp(camera, VK_UP);
  EXPECT_EQ(camera.heldKeyCount, -1);
}

TEST_F(KeyInputTest, DifferentActionsCountSeparately) {
  KeyDown(camera, 'W');
  KeyDown(camera, VK_HOME);
  KeyDown(camera, VK_CONTROL);
  EXPECT_EQ(camera.heldKeyCount, 3);
  EXPECT_TRUE(Held(CameraAction::Home));
  EXPECT_TRUE(Held(CameraAction::Ctrl));
  // Releasing Home takes off only its own share, from 3 to 2.
  KeyUp(camera, VK_HOME);
  EXPECT_EQ(camera.heldKeyCount, 2);
}

}  // namespace
