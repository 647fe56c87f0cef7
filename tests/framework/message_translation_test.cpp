// SDL events to Win32 messages: the packing of every kind of event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/message_translation.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

// Found by argument lookup: WindowMessage is in the global namespace.
bool operator==(const WindowMessage& a, const WindowMessage& b) {
  // ElementsAre compares whole messages through this, so a wrong wParam or lParam fails a test
  // just as a wrong message number does.
  return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// std::hex stays set on the stream, so all three fields print in hexadecimal and flag bits can be
// read off: a first press of A shows as {0x100, 0x41, 0x1}.
void PrintTo(const WindowMessage& m, std::ostream* out) {
  *out << "{0x" << std::hex << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << "}";
}

namespace {

using ::testing::ElementsAre;

// The modifiers travel in the event itself, which is why the key tests can pass kPlain and still
// check Alt.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym = SDL_Keysym{scancode, sym, mod, 0};
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// Just the button that changed is described here. Other held buttons and the modifiers reach the
// translation through InputContext.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.clicks = clicks;
  return event;
}

// The event's size fields stay 0, so a size that appears in a message must have come from the
// InputContext.
SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// The default context: no held buttons or modifiers, and points pass through unscaled, as (1, 2)
// does in the button test.
const InputContext kPlain{};

// The low word of lParam is the repeat count, here 1. Bit 29 means Alt is held, bit 30 that the
// key was already down, and bit 31 that it is being released.
TEST(MessageTranslationTest, KeysCarryTheVirtualKeyRepeatAltAndReleaseBits) {
  EXPECT_THAT(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), kPlain),
              ElementsAre(WindowMessage{WM_KEYDOWN, 'A', 1}));
  EXPECT_THAT(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, 0, true), kPlain),
              ElementsAre(WindowMessage{WM_KEYDOWN, 'W', 1 | (1 << 30)}));
  // A release sets bits 31 and 30 together with the count of 1, which makes 0xC0000001. The
  // literal is unsigned, so a wider LPARAM takes it without sign extension.
  EXPECT_THAT(TranslateEvent(Key(SDL_KEYUP, SDL_SCANCODE_F2, SDLK_F2), kPlain),
              ElementsAre(WindowMessage{WM_KEYUP, VK_F2, static_cast<LPARAM>(0xC0000001u)}));
  // Alt changes the message itself to WM_SYSKEYDOWN as well as setting bit 29.
  EXPECT_THAT(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), kPlain),
              ElementsAre(WindowMessage{WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29)}));
  // The left Control key gives the general VK_CONTROL, and its own modifier bit does not turn the
  // message into a system key.
  EXPECT_THAT(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), kPlain),
              ElementsAre(WindowMessage{WM_KEYDOWN, VK_CONTROL, 1}));
  // A key without a virtual key code yields an empty list rather than a message with wParam 0.
  EXPECT_TRUE(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN), kPlain).empty());
}

TEST(MessageTranslationTest, LettersFollowTheLayoutAndFallBackToTheirPosition) {
  // A French keyboard: the key in the place of Q means A; a Russian one has no Latin letter.
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a), kPlain)[0].wParam, 'A');
  // 0x432 is a Cyrillic letter, so the layout offers nothing between A and Z and the scancode
  // decides.
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D, 0x432), kPlain)[0].wParam, 'D');
  // The French layout puts an ampersand on the unshifted 1 key. Digits go by position, so the code
  // is still '1'.
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_1, SDLK_AMPERSAND), kPlain)[0].wParam, '1');
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_8, SDLK_KP_8), kPlain)[0].wParam,
            VK_NUMPAD8);
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, SDLK_PAUSE), kPlain)[0].wParam, VK_PAUSE);
}

TEST(MessageTranslationTest, ButtonsPackTheClientPointAndTheHeldKeys) {
  InputContext context;
  // The context holds the right button while the event presses the left one; wParam must show
  // both, so the pressed button is added to the held ones.
  context.mouseButtons = SDL_BUTTON_RMASK;
  context.modifiers = KMOD_LSHIFT;
  EXPECT_THAT(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), context),
              ElementsAre(WindowMessage{WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT,
                                        MAKELPARAM(100, 50)}));
  // The context still lists the left button while it is being released, yet wParam is 0: the
  // released button is taken out. The x of -3 is packed as the 16-bit value 0xFFFD.
  context.mouseButtons = SDL_BUTTON_LMASK;
  context.modifiers = 0;
  EXPECT_THAT(TranslateEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -3, 700), context),
              ElementsAre(WindowMessage{WM_LBUTTONUP, 0, MAKELPARAM(-3, 700)}));
  // A second click becomes the double-click message. The third click, in the next check, is an
  // ordinary press again.
  EXPECT_THAT(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2, 2), kPlain),
              ElementsAre(WindowMessage{WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(1, 2)}));
  EXPECT_THAT(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2, 3), kPlain),
              ElementsAre(WindowMessage{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2)}));
  EXPECT_TRUE(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2), kPlain).empty());
}

TEST(MessageTranslationTest, PointsAreInBackBufferPixels) {
  InputContext context;
  context.pixelsPerPointX = 2.0f;
  context.pixelsPerPointY = 2.0f;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  // For motion the held buttons come from the event's own state, since the context lists none
  // here. The point (10, 20) at two pixels per point becomes (20, 40).
  motion.motion.state = SDL_BUTTON_LMASK;
  EXPECT_THAT(TranslateEvent(motion, context),
              ElementsAre(WindowMessage{WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 40)}));
}

TEST(MessageTranslationTest, TheWheelGives120ANotchWithTheScreenPoint) {
  InputContext context;
  context.cursorOnScreen = POINT{300, 400};
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole and the precise amount are set to agree, so the result is the same whichever is
  // read: -2 notches times 120 is -240.
  wheel.wheel.y = -2;
  wheel.wheel.preciseY = -2.0f;
  const auto messages = TranslateEvent(wheel, context);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[0].wParam), -240);
  EXPECT_EQ(messages[0].lParam, MAKELPARAM(300, 400));
  // A flipped wheel reports its values with the sign reversed, so the translation turns it back
  // and the same -2 gives +240.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(TranslateEvent(wheel, context)[0].wParam), 240);
}

TEST(MessageTranslationTest, WindowEventsBecomeSizeFocusPaintAndClose) {
  InputContext context;
  context.clientWidth = 800;
  context.clientHeight = 600;
  EXPECT_THAT(TranslateEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED), context),
              ElementsAre(WindowMessage{WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600)}));
  // A minimised window reports a size of 0, although the context still says 800 by 600.
  EXPECT_THAT(TranslateEvent(Window(SDL_WINDOWEVENT_MINIMIZED), context),
              ElementsAre(WindowMessage{WM_SIZE, SIZE_MINIMIZED, 0}));
  // One event gives two messages, and ElementsAre fixes their order: the application is
  // deactivated before the focus is lost.
  EXPECT_THAT(TranslateEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST), context),
              ElementsAre(WindowMessage{WM_ACTIVATEAPP, FALSE, 0}, WindowMessage{WM_KILLFOCUS, 0, 0}));
  EXPECT_THAT(TranslateEvent(Window(SDL_WINDOWEVENT_EXPOSED), context),
              ElementsAre(WindowMessage{WM_PAINT, 0, 0}));
  EXPECT_THAT(TranslateEvent(Window(SDL_WINDOWEVENT_CLOSE), context),
              ElementsAre(WindowMessage{WM_CLOSE, 0, 0}));
}

TEST(MessageTranslationTest, TextBecomesOneCharacterMessagePerUtf16Unit) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a\xF0\x9F\x98\x80");  // "a" and an emoji outside the BMP
  // The emoji is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give 0xD83D
  // and whose lower ten bits 0x200 give 0xDE00.
  EXPECT_THAT(TranslateEvent(text, kPlain),
              ElementsAre(WindowMessage{WM_CHAR, 'a', 1}, WindowMessage{WM_CHAR, 0xD83D, 1},
                          WindowMessage{WM_CHAR, 0xDE00, 1}));
}

}  // namespace
