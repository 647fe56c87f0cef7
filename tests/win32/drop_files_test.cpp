// What DragQueryFileW hands the receiver of WM_DROPFILES: the count, a path's length, and
// the path cut to the buffer, always NUL-terminated.
#include "platform/win32/drop_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every test queries a fresh drop of two paths, one plain ASCII and one with a space and Japanese
// characters, and TearDown releases it. The tests cover sizes, truncated copies and calls that
// must write nothing.
class Drop : public testing::Test {
 protected:
  void TearDown() override { DragFinish(drop_); }

  HDROP drop_ = NewDrop({u"/tmp/first.dat", u"/home/軌道/last file.dat"});
};

TEST_F(Drop, TellsTheCountAndEachPathsLengthInCodeUnits) {
  EXPECT_EQ(DragQueryFileW(drop_, kDropFileCount, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileW(drop_, 0, nullptr, 0), 14u);
  // 6 units for "/home/", 2 for the Japanese name, 1 for the slash and 13 for the file name; UTF-8
  // would need 26 bytes.
  EXPECT_EQ(DragQueryFileW(drop_, 1, nullptr, 0), 22u);
  EXPECT_EQ(DragQueryFileW(drop_, 2, nullptr, 0), 0u);
}

TEST_F(Drop, CopiesWhatFitsAndEndsItWithANul) {
  struct Case {
    UINT bufferLength;
    std::u16string copied;
  };
  // 23 is the exact fit of 22 units and the NUL; 8 leaves room for 7 units, and 1 for the NUL
  // alone.
  const Case cases[] = {{23, u"/home/軌道/last file.dat"}, {100, u"/home/軌道/last file.dat"},
                        {8, u"/home/軌"}, {1, u""}};
  for (const Case& c : cases) {
    // Longer than the largest bufferLength, so the unit just past the end can be checked for the
    // filler.
    std::u16string buffer(128, u'#');
    EXPECT_EQ(DragQueryFileW(drop_, 1, buffer.data(), c.bufferLength), c.copied.size())
        << c.bufferLength;
    EXPECT_EQ(buffer.substr(0, c.copied.size() + 1), c.copied + u'\0') << c.bufferLength;
    EXPECT_EQ(buffer[c.bufferLength], u'#') << "written past the buffer of " << c.bufferLength;
  }
}

TEST_F(Drop, WritesNothingIntoAnEmptyBufferOrForAFileItHasNot) {
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(DragQueryFileW(drop_, 1, buffer, 0), 0u);
  EXPECT_EQ(DragQueryFileW(drop_, 5, buffer, 4), 0u);
  EXPECT_EQ(buffer[0], u'#');
}

}  // namespace
