// The command line handed to wWinMain: the arguments after the program name, joined.
#include <gtest/gtest.h>

#include "platform/framework/core/process_arguments.h"

namespace {

// Pins how the program's arguments become one command line: joining adds a single blank between
// them and leaves quotes, inner blanks and other scripts alone.
TEST(ProcessArgumentsTest, JoinsWithSingleBlanksAndKeepsEverythingElse) {
  EXPECT_EQ(JoinedCommandLine({}), u"");
  EXPECT_EQ(JoinedCommandLine({"orbital_3d.dat"}), u"orbital_3d.dat");
  EXPECT_EQ(JoinedCommandLine({"\"my file.dat\"", "-windowed"}), u"\"my file.dat\" -windowed");
  // The empty argument keeps a blank on either side, hence two between b and c.
  EXPECT_EQ(JoinedCommandLine({"a  b", "", "c "}), u"a  b  c ");
  EXPECT_EQ(JoinedCommandLine({"軌道.dat"}), u"軌道.dat");
}

TEST(ProcessArgumentsTest, RecordsTheArgumentsAfterTheProgramName) {
  const char* arguments[] = {"/usr/bin/orbital-viewer", "-width:320", "points.dat"};
  RecordProcessArguments(3, arguments);
  EXPECT_EQ(ProcessArguments(), (std::vector<std::string>{"-width:320", "points.dat"}));
  // A second recording replaces the first.
  RecordProcessArguments(1, arguments);
  EXPECT_TRUE(ProcessArguments().empty());
}

}  // namespace
