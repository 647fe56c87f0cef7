// Files dropped on the framework's window: SDL's drop events reach the message callback
// as one WM_DROPFILES holding every path in order, only for a window that takes drops; a
// drop the callback leaves is released by the framework (the leak checker of the
// sanitized build sees one that is not).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/drop_files.h"
#include "platform/win32/window_messages.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/dropped_paths.h"
#include "tests/support/sdl_drop.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DroppedFilesTest : public FrameworkTest {
 protected:
  // Starts with a device that quits after one frame; each drop the message callback
  // sees is read and left to the framework.
  void SetUp() override {
    ASSERT_EQ(StartWithDevice("-quitafterframe:1"), S_OK);
    TheRecording().onMessage = [this](const RoutedMessage& message, bool*) {
      if (message.message != WM_DROPFILES) return;
      drops_.push_back(DroppedPaths(reinterpret_cast<HDROP>(message.wParam)));
    };
  }

  Uint32 WindowId() const { return SDL_GetWindowID(FrameworkSdlWindow()); }

  std::vector<std::vector<std::string>> drops_;
};

TEST_F(DroppedFilesTest, ADropReachesTheWindowAsOneMessageWithEveryPathInOrder) {
  DragAcceptFiles(DXUTGetHWND(), TRUE);
  PushDrop(WindowId(), {"/tmp/a.dat", "/tmp/軌道 b.dat"});
  PushDrop(WindowId(), {"/tmp/c.dat"});
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_THAT(drops_, ElementsAre(ElementsAre("/tmp/a.dat", "/tmp/軌道 b.dat"),
                                  ElementsAre("/tmp/c.dat")));
}

TEST_F(DroppedFilesTest, AWindowThatTakesNoDropsGetsNone) {
  PushDrop(WindowId(), {"/tmp/a.dat"});
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_THAT(drops_, IsEmpty());
}

TEST_F(DroppedFilesTest, DroppedTextAndDropsOnOtherWindowsAreNoFiles) {
  DragAcceptFiles(DXUTGetHWND(), TRUE);
  ASSERT_NO_FATAL_FAILURE(PushDropEvent(WindowId(), SDL_DROPBEGIN));
  ASSERT_NO_FATAL_FAILURE(PushDropEvent(WindowId(), SDL_DROPTEXT, "some text"));
  ASSERT_NO_FATAL_FAILURE(PushDropEvent(WindowId(), SDL_DROPCOMPLETE));
  PushDrop(WindowId() + 1000, {"/tmp/elsewhere.dat"});
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_THAT(drops_, IsEmpty());
}

}  // namespace
