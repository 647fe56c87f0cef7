// Dialogs fed synthetic window messages: which messages their controls take and which
// events reach the handler, and when.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/hud.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/framework/dialogs/dialog_resource_manager.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

using Event = std::pair<UINT, int>;

// The context must point to a vector of Event, as the cast is unchecked; the fixtures pass the
// address of their events_. Events are appended in the order they arrive, so comparing the whole
// vector checks the order and the number of events as well as their ids.
void RecordEvent(UINT event, int controlId, CDXUTControl*, void* userContext) {
  static_cast<std::vector<Event>*>(userContext)->push_back({event, controlId});
}

constexpr int kBackBufferWidth = 640;
// Together with the back buffer width this puts the HUD's left edge at 640 - 170 = 470.
constexpr int kHudSize = 170;

// The HUD of the viewer: its three buttons in a 170 x 170 dialog in the top-right corner.
class HudMessages : public ::testing::Test {
 protected:
  // The callback is set before a test sends its first message, so events_ holds what that message
  // causes.
  void SetUp() override {
    hud_.Init(&resources_);
    hud_.SetCallback(RecordEvent, &events_);
    AddHudButtons(hud_);
    PlaceHud(kBackBufferWidth);
  }

  // A back buffer narrower than the HUD gives a negative x: a width of 150 puts it at -20.
  void PlaceHud(int backBufferWidth) {
    hud_.SetLocation(backBufferWidth - kHudSize, 0);
    hud_.SetSize(kHudSize, kHudSize);
  }

  // Returns what the dialog reports, true when the message was taken. MAKELPARAM keeps the low 16
  // bits of each coordinate, x in the low word and y in the high one, so -5 travels as 0xFFFB and
  // has to be read back as a signed value.
  bool Mouse(UINT message, int x, int y, WPARAM wParam = 0) {
    return hud_.MsgProc(nullptr, message, wParam, MAKELPARAM(x, y));
  }
  bool Key(UINT message, UINT key) { return hud_.MsgProc(nullptr, message, key, 0); }

  // A point inside button `index` (0-based) of the HUD placed for a back buffer of width.
  static POINT OnButton(int index, int backBufferWidth = kBackBufferWidth) {
    // The buttons start 35 from the HUD's left edge and 10 from its top, and follow each other
    // every 24 pixels. Adding 60 and 11 lands well inside one: index 0 gives (565, 21) and index 2
    // gives (565, 69) at the default width.
    return {backBufferWidth - kHudSize + 35 + 60, 10 + 24 * index + 11};
  }

  // Declared before the dialog, which was given its address in SetUp. Members are destroyed in
  // reverse order, so the manager outlives the dialog.
  CDXUTDialogResourceManager resources_;
  CDXUTDialog hud_;
  std::vector<Event> events_;
};

TEST_F(HudMessages, PressAndReleaseOnAButtonFireOnceAtTheRelease) {
  const POINT point = OnButton(0);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON));
  EXPECT_TRUE(events_.empty()) << "nothing may fire at the press";
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, point.x, point.y));
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 1}}));
  // The numeric value is pinned as well as the name, so renumbering the event makes this test
  // fail.
  EXPECT_EQ(EVENT_BUTTON_CLICKED, 0x0101u);
}

TEST_F(HudMessages, EachButtonSendsItsOwnId) {
  for (int index = 0; index < 3; ++index) {
    // Ids run one ahead of the index: index 0 is the button with id 1.
    const POINT point = OnButton(index);
    Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, point.x, point.y);
  }
  EXPECT_EQ(events_,
            (std::vector<Event>{
                {EVENT_BUTTON_CLICKED, 1}, {EVENT_BUTTON_CLICKED, 2}, {EVENT_BUTTON_CLICKED, 3}}));
}

TEST_F(HudMessages, AReleaseOffTheButtonFiresNothingButIsTaken) {
  const POINT point = OnButton(0);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON));
  // The point (100, 300) is left of the HUD and below it. Even with a press pending, the move is
  // reported as not taken.
  EXPECT_FALSE(Mouse(WM_MOUSEMOVE, 100, 300, MK_LBUTTON));
  // The release is taken because the press belonged to the button, although the pointer is now
  // elsewhere. It also ends the press, which the last two checks confirm.
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 100, 300));
  EXPECT_TRUE(events_.empty());
  // The next click elsewhere is not the HUD's.
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 100, 300, MK_LBUTTON));
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, 100, 300));
}

TEST_F(HudMessages, AReleaseOverAnotherButtonFiresNothing) {
  const POINT first = OnButton(0);
  const POINT second = OnButton(1);
  Mouse(WM_LBUTTONDOWN, first.x, first.y, MK_LBUTTON);
  // The release at (565, 45) is on the second button, but that button saw no press, and the first
  // one is no longer under the pointer. Neither sends an event.
  Mouse(WM_LBUTTONUP, second.x, second.y);
  EXPECT_TRUE(events_.empty());
}

TEST_F(HudMessages, LeavingAndComingBackBeforeTheReleaseStillClicks) {
  const POINT point = OnButton(2);
  Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
  // Moving off the button must not forget the press; where the pointer is at the release decides.
  Mouse(WM_MOUSEMOVE, 10, 10, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, point.x, point.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, point.x, point.y);
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 3}}));
}

TEST_F(HudMessages, ReleaseWithThePointerLeftOfTheWindowFiresNothing) {
  const POINT point = OnButton(0);
  Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
  // A captured pointer left of the window: x is negative in the signed low word.
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, -5, point.y));
  EXPECT_TRUE(events_.empty());
}

// F2 is the hot key of the button with id 2. Unlike the mouse and the space bar, it clicks at the
// key press, so the release has nothing left to do and must not add a second event.
TEST_F(HudMessages, TheHotKeyFiresAtOnceAndItsReleaseIsNotTaken) {
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_F2));
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 2}}));
  EXPECT_FALSE(Key(WM_KEYUP, VK_F2));
  EXPECT_EQ(events_.size(), 1u);
}

// One message with its point, which is packed into lParam as a mouse message has it. The keyboard
// cases leave both coordinates at 0.
struct UntakenMessage {
  const char* what;
  UINT message;
  WPARAM wParam;
  int x, y;
};

TEST_F(HudMessages, MessagesNoControlTakesAreReportedAsNotTaken) {
  const POINT button = OnButton(0);
  // The first button covers y from 10 up to 32 and the second starts at 34, so y = 33 falls in the
  // gap. The buttons start at x = 470 + 35 = 505, so 475 is inside the HUD but left of them.
  const UntakenMessage cases[] = {
      {"left press outside the HUD", WM_LBUTTONDOWN, MK_LBUTTON, 100, 100},
      {"left press inside the HUD between the buttons", WM_LBUTTONDOWN, MK_LBUTTON, button.x, 33},
      {"left press in the HUD left of the buttons", WM_LBUTTONDOWN, MK_LBUTTON, 640 - 170 + 5,
       button.y},
      {"right press on a button", WM_RBUTTONDOWN, MK_RBUTTON, button.x, button.y},
      {"middle press on a button", WM_MBUTTONDOWN, MK_MBUTTON, button.x, button.y},
      {"release without a press", WM_LBUTTONUP, 0, button.x, button.y},
      {"move over a button", WM_MOUSEMOVE, 0, button.x, button.y},
      {"wheel over a button", WM_MOUSEWHEEL, static_cast<WPARAM>(MAKEWPARAM(0, WHEEL_DELTA)),
       button.x, button.y},
      {"a key that is no hot key", WM_KEYDOWN, VK_F3, 0, 0},
      {"a character", WM_CHAR, 'a', 0, 0},
      {"Tab in a dialog without keyboard input", WM_KEYDOWN, VK_TAB, 0, 0},
  };
  // The cases share one dialog and run in order, so an untaken message must also leave nothing
  // behind. A press outside the buttons, for example, must not make the later lone release count
  // as the end of a click.
  for (const UntakenMessage& c : cases) {
    EXPECT_FALSE(hud_.MsgProc(nullptr, c.message, c.wParam, MAKELPARAM(c.x, c.y))) << c.what;
  }
  EXPECT_TRUE(events_.empty());
}

TEST_F(HudMessages, AButtonOverlappingTheWindowEdgeStillWorks) {
  // A back buffer 150 wide puts the HUD at x = -20; its first button then starts at 15
  // and the extra one added here at -20, partly outside the window.
  PlaceHud(150);
  // The dialog's offset of -20 applies to this button too, so it covers x from -20 to 40 and y
  // from 100 to 122, and the click at (2, 110) hits the part inside the window.
  hud_.AddButton(9, u"Edge", 0, 100, 60, 22);
  // The point is 150 - 170 + 35 + 60 = 75 across and 21 down.
  const POINT point = OnButton(0, 150);
  Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, point.x, point.y);
  Mouse(WM_LBUTTONDOWN, 2, 110, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 2, 110);
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 1}, {EVENT_BUTTON_CLICKED, 9}}));
}

TEST_F(HudMessages, AHiddenDialogTakesNothing) {
  // Hiding the dialog has to stop its hot keys as well as the mouse.
  hud_.SetVisible(false);
  const POINT point = OnButton(0);
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON));
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, point.x, point.y));
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_F2));
  EXPECT_TRUE(events_.empty());
}

TEST_F(HudMessages, ADisabledButtonTakesNothingAndIgnoresItsHotKey) {
  // GetButton looks up by id, while OnButton counts from 0, so id 2 and index 1 are the same
  // button.
  hud_.GetButton(2)->SetEnabled(false);
  const POINT point = OnButton(1);
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON));
  EXPECT_FALSE(Key(WM_KEYDOWN, VK_F2));
  EXPECT_TRUE(events_.empty());
}

TEST_F(HudMessages, TheHandlerReceivesItsUserContextAndTheControl) {
  struct Seen {
    CDXUTControl* control = nullptr;
    void* context = nullptr;
  } seen;
  // The lambda captures nothing and reaches the local struct through the context pointer alone,
  // which is what is being tested.
  hud_.SetCallback(
      [](UINT, int, CDXUTControl* control, void* context) {
        static_cast<Seen*>(context)->control = control;
        static_cast<Seen*>(context)->context = context;
      },
      &seen);
  Key(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(seen.control, hud_.GetButton(2));
  EXPECT_EQ(seen.context, &seen);
}

// A dialog that takes the keyboard, as the settings dialog's pages do.
class KeyboardDialogs : public ::testing::Test {
 protected:
  // Both dialogs share one resource manager. The order of the Init calls matters: the Tab test
  // expects the focus to go from the first dialog to the second and back round.
  void SetUp() override {
    for (CDXUTDialog* dialog : {&first_, &second_}) {
      dialog->Init(&resources_);
      dialog->EnableKeyboardInput(true);
      dialog->SetCallback(RecordEvent, &events_);
    }
    first_.AddButton(1, u"One", 0, 0, 50, 20);
    // A label stands between the two buttons so that the focus tests have something to skip.
    first_.AddStatic(2, u"Label", 0, 30, 50, 20);
    first_.AddButton(3, u"Three", 0, 60, 50, 20);
    second_.AddButton(4, u"Four", 0, 0, 50, 20);
    second_.SetLocation(200, 0);
  }

  // The focus lives in the shared manager and not in a dialog, so one control at most has it
  // across both dialogs.
  CDXUTControl* Focused() const { return resources_.FocusedControl(); }

  CDXUTDialogResourceManager resources_;
  CDXUTDialog first_;
  CDXUTDialog second_;
  std::vector<Event> events_;
};

TEST_F(KeyboardDialogs, TabMovesTheFocusThroughTheRegisteredDialogs) {
  // Nothing has the focus yet, so the first Tab goes to the first button.
  EXPECT_TRUE(first_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0));
  EXPECT_EQ(Focused(), first_.GetButton(1));
  first_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), first_.GetButton(3)) << "a label takes no focus";
  first_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), second_.GetButton(4)) << "past the last control the next dialog follows";
  // The second dialog has a single button, so another Tab wraps round to the start of the first
  // one.
  second_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), first_.GetButton(1));
}

TEST_F(KeyboardDialogs, ShiftTabGoesBack) {
  first_.RequestFocus(first_.GetButton(3));
  // Shift is made known by its own key message and holds until its release arrives. The second Tab
  // below, sent after that release, goes forward again.
  first_.MsgProc(nullptr, WM_KEYDOWN, VK_SHIFT, 0);
  first_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), first_.GetButton(1));
  first_.MsgProc(nullptr, WM_KEYUP, VK_SHIFT, 0);
  first_.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), first_.GetButton(3));
}

TEST_F(KeyboardDialogs, AnUnregisteredDialogKeepsTheFocusAmongItsControls) {
  CDXUTDialog alone;
  // The false keeps the dialog out of the registered ones, although it still uses the same manager
  // for its focus.
  alone.Init(&resources_, false);
  alone.EnableKeyboardInput(true);
  alone.AddButton(7, u"Seven", 0, 0, 50, 20);
  alone.AddButton(8, u"Eight", 0, 30, 50, 20);
  // Focus starts on the last button, so the Tab has to wrap. Going on to the fixture's registered
  // dialogs would give button 1 instead of 7.
  alone.RequestFocus(alone.GetButton(8));
  alone.MsgProc(nullptr, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Focused(), alone.GetButton(7));
}

TEST_F(KeyboardDialogs, SpaceOnTheFocusedButtonClicksAtTheKeyRelease) {
  first_.RequestFocus(first_.GetButton(3));
  EXPECT_TRUE(first_.MsgProc(nullptr, WM_KEYDOWN, VK_SPACE, 0));
  // The key press only holds the button down, as a mouse press does. Here both the press and the
  // release are reported as taken.
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(first_.MsgProc(nullptr, WM_KEYUP, VK_SPACE, 0));
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 3}}));
}

TEST_F(KeyboardDialogs, EnterActivatesTheDefaultButton) {
  CDXUTButton* ok = nullptr;
  // The true marks the button as the default one. No control has the focus, so Enter reaches it by
  // that mark alone, and it clicks at the key press.
  first_.AddButton(5, u"OK", 0, 90, 50, 20, 0, true, &ok);
  EXPECT_TRUE(first_.MsgProc(nullptr, WM_KEYDOWN, VK_RETURN, 0));
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 5}}));
}

TEST_F(KeyboardDialogs, ADestroyedDialogLeavesNoFocusBehind) {
  {
    CDXUTDialog shortLived;
    shortLived.Init(&resources_);
    shortLived.EnableKeyboardInput(true);
    shortLived.AddButton(6, u"Six", 0, 0, 50, 20);
    shortLived.RequestFocus(shortLived.GetButton(6));
    // Without this check the null focus expected after the block could pass simply because the
    // focus was not set.
    EXPECT_NE(Focused(), nullptr);
  }
  EXPECT_EQ(Focused(), nullptr);
  // The two that remain are the fixture's own dialogs, so destruction also took the third out of
  // the registered list.
  EXPECT_EQ(resources_.RegisteredDialogs().size(), 2u);
}

// The dialog is not moved from where Init leaves it, so the tests use control positions directly
// as mouse positions.
class ChoiceControls : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_.Init(&resources_);
    dialog_.SetCallback(RecordEvent, &events_);
  }
  // A press and a release at one point, with their results ignored. The combo box tests send a
  // lone press where the press itself is what chooses.
  void Click(int x, int y) {
    dialog_.MsgProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    dialog_.MsgProc(nullptr, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  CDXUTDialogResourceManager resources_;
  CDXUTDialog dialog_;
  std::vector<Event> events_;
};

TEST_F(ChoiceControls, ACheckBoxTogglesOnEachClick) {
  CDXUTCheckBox* box = nullptr;
  dialog_.AddCheckBox(1, u"Vsync", 10, 10, 100, 20, false, 0, false, &box);
  Click(20, 20);
  EXPECT_TRUE(box->GetChecked());
  Click(20, 20);
  EXPECT_FALSE(box->GetChecked());
  // Clearing the box sends the same event as ticking it, so a handler has to ask the control for
  // its state.
  EXPECT_EQ(events_,
            (std::vector<Event>{{EVENT_CHECKBOX_CHANGED, 1}, {EVENT_CHECKBOX_CHANGED, 1}}));
}

TEST_F(ChoiceControls, RadioButtonsOfAGroupExcludeEachOtherButNotOtherGroups) {
  CDXUTRadioButton *a = nullptr, *b = nullptr, *other = nullptr;
  // The first number is the id and the second the group: A and B share group 1, and Other is alone
  // in group 2.
  dialog_.AddRadioButton(1, 1, u"A", 0, 0, 100, 20, true, 0, false, &a);
  dialog_.AddRadioButton(2, 1, u"B", 0, 30, 100, 20, false, 0, false, &b);
  dialog_.AddRadioButton(3, 2, u"Other", 0, 60, 100, 20, true, 0, false, &other);
  Click(10, 40);
  EXPECT_FALSE(a->GetChecked());
  EXPECT_TRUE(b->GetChecked());
  EXPECT_TRUE(other->GetChecked());
  Click(10, 40);  // already checked: no change, no event
  // One event in all, from the button that became checked. A loses its check without sending one.
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_RADIOBUTTON_CHANGED, 2}}));
}

TEST_F(ChoiceControls, AComboBoxOpensOnAClickAndChoosesFromItsList) {
  CDXUTComboBox* box = nullptr;
  dialog_.AddComboBox(1, 10, 10, 150, 22, 0, false, &box);
  box->AddItem(u"None", 1);
  box->AddItem(u"2x", 2);
  box->AddItem(u"4x", 4);
  Click(50, 20);
  // An open list is needed for the row positions below to mean anything, so the test stops here if
  // the click did not open it.
  ASSERT_TRUE(box->IsOpen());
  // Rows below the box, one line height plus padding each: the third row is "4x".
  const int itemHeight = dialog_.LineHeight() + 4;
  // The box ends at y = 32 and the rows start at 33. Two row heights lead to the third row, and
  // half of one more to its middle.
  const int third = 10 + 22 + 1 + 2 * itemHeight + itemHeight / 2;
  // The choice is made at the press: the list is already closed and the event sent before a
  // release arrives.
  dialog_.MsgProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, third));
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(box->GetSelectedData(), 4);
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_COMBOBOX_SELECTION_CHANGED, 1}}));
}

TEST_F(ChoiceControls, AClickOutsideAnOpenListClosesItAndReachesTheControlThere) {
  CDXUTComboBox* box = nullptr;
  dialog_.AddComboBox(1, 10, 10, 150, 22, 0, false, &box);
  box->AddItem(u"A", 1);
  box->AddItem(u"B", 2);
  dialog_.AddButton(2, u"Button", 300, 10, 80, 22);
  Click(50, 20);
  ASSERT_TRUE(box->IsOpen());
  Click(320, 20);
  EXPECT_FALSE(box->IsOpen());
  // The first item is the selection before the user chooses, and closing the list this way keeps
  // it without a selection event.
  EXPECT_EQ(box->GetSelectedData(), 1);
  EXPECT_EQ(events_, (std::vector<Event>{{EVENT_BUTTON_CLICKED, 2}}));
}

TEST_F(ChoiceControls, ALongListScrollsWithTheWheelAndShowsTheChosenItem) {
  CDXUTComboBox* box = nullptr;
  dialog_.AddComboBox(1, 10, 10, 150, 22, 0, false, &box);
  // Room for exactly three rows of the ten, which leaves 10 - 3 = 7 as the last scroll position.
  box->SetDropHeight(3 * (dialog_.LineHeight() + 4));
  for (int i = 0; i < 10; ++i) box->AddItem(u"item", i);
  Click(50, 20);
  // Twenty notches are meant to go past the end, so the list has to stop there. The wheel delta is
  // in the high word, and a negative one scrolls down. The point (50, 40) lies over the open list,
  // which starts at y = 33.
  for (int i = 0; i < 20; ++i) {
    dialog_.MsgProc(nullptr, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(50, 40));
  }
  // Scrolled to the end: the first row shown is item 7, the last of three rows item 9.
  const int itemHeight = dialog_.LineHeight() + 4;
  // Two pixels below the top edge of the third visible row.
  dialog_.MsgProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON,
                  MAKELPARAM(50, 10 + 22 + 1 + 2 * itemHeight + 2));
  EXPECT_EQ(box->GetSelectedData(), 9);
}

}  // namespace
