// The command line becomes the point file's path verbatim, never overruns the buffer, and
// is never cut to the name of another file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/data_file_path.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"

namespace {

// Checks what TakeDataFilePath leaves in the shared dataFilePath buffer, which HeldPath reads back
// up to its NUL.
std::u16string HeldPath() { return dataFilePath; }

class DataFilePath : public ::testing::Test {
 protected:
  // The buffer is global and outlives a test, so each one starts again from the default name.
  void SetUp() override { TakeDataFilePath(u"orbital_2s.dat"); }
};

TEST_F(DataFilePath, EmptyCommandLineKeepsTheDefault) {
  TakeDataFilePath(u"");
  EXPECT_EQ(HeldPath(), u"orbital_2s.dat");
}

TEST_F(DataFilePath, CommandLineIsTakenVerbatim) {
  const char16_t* cases[] = {u"orbital_3d.dat", u"\"my orbital.dat\"", u"-windowed",
                             u"clouds/2p.dat  ", u"ファイル.dat"};
  for (const char16_t* commandLine : cases) {
    TakeDataFilePath(commandLine);
    EXPECT_EQ(HeldPath(), commandLine);
  }
}

TEST_F(DataFilePath, ALineOf299CodeUnitsIsHeldWhole) {
  const std::u16string commandLine(299, u'x');
  TakeDataFilePath(commandLine.c_str());
  EXPECT_EQ(HeldPath(), commandLine);
}

// Held cut, a line that does not fit names no file at all rather than a shorter one.
TEST_F(DataFilePath, ALongerLineHoldsAPathWithNoExactName) {
  for (std::size_t length : {300u, 301u, 1000u}) {
    const std::u16string commandLine(length, u'x');
    TakeDataFilePath(commandLine.c_str());
    EXPECT_EQ(HeldPath().size(), 299u) << length;
    EXPECT_EQ(HeldPath().substr(0, 298), commandLine.substr(0, 298)) << length;
    EXPECT_EQ(ExactUtf8(HeldPath()), std::nullopt) << length;
  }
}

}  // namespace
