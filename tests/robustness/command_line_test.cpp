// The whole viewer given a command line as long as its 300-code-unit path buffer holds
// (299 code units, counted in UTF-16 whatever the path's UTF-8 length) or longer: a longer
// one is refused as a file that cannot be opened, not cut to the name of another file,
// and the viewer runs on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "tests/e2e/viewer_process.h"
#include "tests/e2e/xvfb_display.h"
#include "tests/scene/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr std::size_t kLongestPath = 299;
constexpr const char* kCannotOpen = "ファイルが開けません: ";
const std::vector<std::string> kWordsAfterThePath = {"and", "some", "words", "after", "it"};

// A file below `base` whose path is exactly `units` UTF-16 code units long, its folder and
// file names made of `filler` (at most 80 of them a name, so that a name stays within 255
// bytes of UTF-8).
fs::path MakeFileWithPathLength(const fs::path& base, std::size_t units, char16_t filler) {
  const std::size_t remaining = units - Utf8ToUtf16(base.string()).size();
  const std::size_t names = (remaining + 80) / 81;  // each name takes a '/' as well
  const std::size_t fillers = remaining - names;
  std::u16string path = Utf8ToUtf16(base.string());
  for (std::size_t i = 0; i < names; ++i) {
    path += u'/';
    path.append(fillers / names + (i < fillers % names ? 1 : 0), filler);
    if (i + 1 < names) fs::create_directory(fs::path(Utf16ToUtf8(path)));
  }
  const fs::path file(Utf16ToUtf8(path));
  std::ofstream(file) << "1.5 0 0 1\n0 1.5 0 -1\n0 0 1.5 1\n-1 0.5 -0.8 -1\n";
  EXPECT_EQ(path.size(), units);
  return file;
}

class LongCommandLine : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Started()) << "Xvfb did not start"; }

  // Runs the viewer for a few frames with the arguments; returns its stderr.
  std::string RunViewer(std::vector<std::string> arguments) {
    ViewerProcess viewer({std::move(arguments), ORBITAL_MEDIA_DIR, display_.Name(),
                          "-quitafterframe:3 -constantframetime:0", {}});
    EXPECT_EQ(viewer.WaitForExit(std::chrono::seconds(60)), 0) << viewer.Stderr();
    return viewer.Stderr();
  }

  std::vector<std::string> WithWordsAfter(const fs::path& file) {
    std::vector<std::string> arguments = {file.string()};
    arguments.insert(arguments.end(), kWordsAfterThePath.begin(), kWordsAfterThePath.end());
    return arguments;
  }

  XvfbDisplay display_;
  TemporaryDirectory folder_;
};

TEST_F(LongCommandLine, APathOf299CodeUnitsNamesThePointFile) {
  const fs::path file = MakeFileWithPathLength(folder_.path(), kLongestPath, u'p');
  EXPECT_THAT(RunViewer({file.string()}), Not(HasSubstr(kCannotOpen)));
}

TEST_F(LongCommandLine, CodeUnitsAreCountedInUtf16NotInBytes) {
  const fs::path file = MakeFileWithPathLength(folder_.path(), kLongestPath, u'軌');
  ASSERT_GT(file.string().size(), 3 * kLongestPath / 2);
  EXPECT_THAT(RunViewer({file.string()}), Not(HasSubstr(kCannotOpen)));
}

// The line's first 299 code units name a file of points, which must not be shown: the
// message shows the line as far as it is held, its cut marked by U+FFFD.
TEST_F(LongCommandLine, ALongerLineIsRefusedNotCutToAnotherFilesName) {
  const fs::path file = MakeFileWithPathLength(folder_.path(), kLongestPath, u'p');
  const std::u16string held = Utf8ToUtf16(file.string()).substr(0, kLongestPath - 1);
  EXPECT_THAT(RunViewer(WithWordsAfter(file)),
              HasSubstr(kCannotOpen + Utf16ToUtf8(held) + "\uFFFD\n"));
}

// The cut falls between the two halves of a character outside the BMP: the first half
// alone is held, shown as U+FFFD as the cut's mark is.
TEST_F(LongCommandLine, ACutThroughASurrogatePairIsReportedAsAPathThatCannotBeOpened) {
  const std::string before(kLongestPath - 2, 'x');
  const std::string output = RunViewer({before + "\U0001F600" + "tail"});
  EXPECT_THAT(output, HasSubstr(kCannotOpen + before + "\uFFFD\uFFFD\n"));
}

}  // namespace
