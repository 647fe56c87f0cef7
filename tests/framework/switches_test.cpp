// The framework's switches: known names with and without values, case, bad values.
#include <gtest/gtest.h>

#include "platform/framework/core/switches.h"

namespace {

// Checks how switch text becomes framework settings. Parse splits the text into words and reads
// them into a fresh FrameworkSwitches, so nothing carries over from one call to the next.
FrameworkSwitches Parse(const std::string& text) {
  FrameworkSwitches switches;
  ParseSwitches(SplitAtBlanks(text), &switches);
  return switches;
}

TEST(SwitchesTest, ReadsEveryKnownSwitch) {
  const FrameworkSwitches switches =
      Parse("-quitafterframe:12 -constantframetime:0.25 -width:800 -height:600 -fullscreen "
            "-forcevsync:0 -noerrormsgboxes -screenshot:/tmp/last.png");
  EXPECT_EQ(switches.quitAfterFrame, 12u);
  EXPECT_EQ(switches.constantFrameTime, 0.25);
  EXPECT_EQ(switches.width, 800u);
  EXPECT_EQ(switches.height, 600u);
  EXPECT_EQ(switches.windowed, false);
  EXPECT_EQ(switches.syncInterval, 0u);
  EXPECT_TRUE(switches.noErrorMessageBoxes);
  EXPECT_EQ(switches.screenshotPath, "/tmp/last.png");
}

TEST(SwitchesTest, NamesIgnoreCaseAndTheLastModeWins) {
  // Both names write the same setting, so the later word decides.
  EXPECT_EQ(Parse("-FullScreen -WINDOWED").windowed, true);
  EXPECT_EQ(Parse("-windowed -fullscreen").windowed, false);
  // A value of 3 comes out as interval 1.
  EXPECT_EQ(Parse("-ForceVSync:3").syncInterval, 1u);
}

TEST(SwitchesTest, OtherTextAndUnknownSwitchesChangeNothing) {
  testing::internal::CaptureStderr();
  // Near misses such as a slash, a double dash or a trailing letter are passed over without a word
  // on stderr, unlike a known name with a bad value.
  const FrameworkSwitches switches = Parse("orbital_3d.dat /windowed -adapter:1 --gtest_brief -windowedx");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(switches.windowed);
  EXPECT_FALSE(switches.width);
}

TEST(SwitchesTest, BadValuesAreIgnoredWithAWarning) {
  for (const char* text : {"-width:abc", "-width:0", "-height:-5", "-quitafterframe:",
                           "-constantframetime:-1", "-constantframetime:1,5", "-screenshot:"}) {
    testing::internal::CaptureStderr();
    const FrameworkSwitches switches = Parse(text);
    // The warning has to quote the switch as it was typed.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(text), std::string::npos) << text;
    // A rejected value leaves its field unset. In 1,5 the good first digit does not count: the
    // whole value is refused.
    EXPECT_FALSE(switches.width || switches.height || switches.quitAfterFrame ||
                 switches.constantFrameTime || switches.screenshotPath)
        << text;
  }
}

TEST(SwitchesTest, SplitsAtRunsOfBlanksAndTabs) {
  // Blanks at the ends and the tab next to a blank produce no empty words.
  EXPECT_EQ(SplitAtBlanks("  -a\t -b:c  "), (std::vector<std::string>{"-a", "-b:c"}));
  EXPECT_TRUE(SplitAtBlanks("   ").empty());
}

}  // namespace
