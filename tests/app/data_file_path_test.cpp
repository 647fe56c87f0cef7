// The command line becomes the point file's path verbatim, and never overruns the buffer.
#include <gtest/gtest.h>

#include <string>

#include "app/data_file_path.h"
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

TEST_F(DataFilePath, LongCommandLineIsCutTo299CodeUnits) {
  // 299 units and the NUL fill the 300-unit buffer exactly; 300 is the first length to lose a
  // unit.
  for (std::size_t length : {299u, 300u, 301u, 1000u}) {
    const std::u16string commandLine(length, u'x');
    TakeDataFilePath(commandLine.c_str());
    EXPECT_EQ(HeldPath(), commandLine.substr(0, 299)) << length;
  }
}

}  // namespace
