// The whole viewer handed inputs that are not what they should be, each a case of one
// table: the point file a FIFO, a device, unreadable or named by bytes that are not UTF-8;
// a window too large to allocate; a screenshot that cannot be written whole, or that goes
// to a FIFO or through a symlink. Each gives its exit status and its message, and a
// screenshot that is not written leaves the old file's bytes as they were.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cloud_picture.h"
#include "screenshot_file.h"
#include "tests/support/file_contents.h"
#include "viewer_process.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kMedia = ORBITAL_MEDIA_DIR;
constexpr const char* kOldBytes = "the screenshot of an earlier run\n";
constexpr const char* kCannotOpen = "ファイルが開けません: ";
constexpr int kExitScreenshotNotWritten = 11;
// Far below a PNG of the cloud, far above what the viewer says on stderr.
constexpr rlim_t kFullDiskBytes = 4096;

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

fs::path CopyOfTheCloud(const fs::path& file) {
  fs::copy_file(kMedia / "orbital_2s.dat", file);
  return file;
}

// What a case hands the viewer. By default the 2s cloud and a screenshot to frame.png,
// which holds kOldBytes before the run.
struct ViewerInput {
  std::vector<std::string> arguments;
  std::string switches;
  fs::path screenshot;
  std::string message;  // what stderr must hold
  bool withoutReadOverride = false;
  std::optional<rlim_t> fileSizeLimit;
  int held = -1;  // a descriptor the test holds during the run
};

enum class Outcome {
  kCloud,           // frame.png is a PNG of the cloud
  kNoCloud,         // frame.png is a PNG with no point drawn
  kOldBytesKept,    // frame.png as it was, and nothing else in the folder
  kWrittenInPlace,  // frame.fifo still a FIFO, its reader given a PNG
  kLinkKept,        // link.png still a link, frame.png (its target) a PNG of the cloud
};

struct HostileCase {
  const char* name;
  ViewerInput (*make)(const fs::path& folder);
  int status;
  Outcome outcome;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

ViewerInput PointFile(const fs::path& path, std::string shown) {
  ViewerInput setup;
  setup.arguments = {path.string()};
  setup.message = kCannotOpen + shown;
  return setup;
}

ViewerInput FifoNoProgramWrites(const fs::path& folder) {
  const fs::path fifo = folder / "points.fifo";
  EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  return PointFile(fifo, fifo.string());
}

ViewerInput FifoHeldOpenWithoutWriting(const fs::path& folder) {
  ViewerInput setup = FifoNoProgramWrites(folder);
  setup.held = open(setup.arguments[0].c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return setup;
}

ViewerInput EndlessDevice(const fs::path&) { return PointFile("/dev/zero", "/dev/zero"); }

ViewerInput UnreadableFile(const fs::path& folder) {
  const fs::path file = CopyOfTheCloud(folder / "locked.dat");
  fs::permissions(file, fs::perms::none);
  ViewerInput setup = PointFile(file, file.string());
  setup.withoutReadOverride = true;
  return setup;
}

// Beside it, the file that its name with U+FFFD for the bad byte names holds the cloud.
ViewerInput NameNotUtf8(const fs::path& folder) {
  CopyOfTheCloud(folder / "points\uFFFD.dat");
  return PointFile(folder / "points\xFF.dat", (folder / "points\uFFFD.dat").string());
}

ViewerInput WindowTooLarge(const fs::path&) {
  ViewerInput setup;
  setup.arguments = {(kMedia / "orbital_2s.dat").string()};
  setup.switches = "-width:100000 -height:100000";
  setup.message = "ignoring the switch -width:100000: a window side is at most 16384 pixels";
  return setup;
}

ViewerInput ScreenshotOnAFullDisk(const fs::path& folder) {
  ViewerInput setup = WindowTooLarge(folder);
  setup.switches.clear();
  setup.fileSizeLimit = kFullDiskBytes;
  setup.message = (folder / "frame.png").string() + ": cannot write the PNG file";
  return setup;
}

ViewerInput ScreenshotIntoAMissingFolder(const fs::path& folder) {
  ViewerInput setup = ScreenshotOnAFullDisk(folder);
  setup.fileSizeLimit.reset();
  setup.screenshot = folder / "missing" / "frame.png";
  setup.message = "cannot write " + setup.screenshot.string() + ": No such file or directory";
  return setup;
}

// The test holds the reading end, with room for the whole picture, so the viewer's
// writes never wait for it.
ViewerInput ScreenshotIntoAFifo(const fs::path& folder) {
  ViewerInput setup = ScreenshotOnAFullDisk(folder);
  setup.fileSizeLimit.reset();
  setup.screenshot = folder / "frame.fifo";
  EXPECT_EQ(mkfifo(setup.screenshot.c_str(), 0600), 0);
  setup.held = open(setup.screenshot.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GT(fcntl(setup.held, F_SETPIPE_SZ, 1 << 20), 0);
  setup.message.clear();
  return setup;
}

ViewerInput ScreenshotThroughASymlink(const fs::path& folder) {
  ViewerInput setup = ScreenshotIntoAFifo(folder);
  close(setup.held);
  setup.held = -1;
  fs::remove(folder / "frame.fifo");
  setup.screenshot = folder / "link.png";
  fs::create_symlink("frame.png", setup.screenshot);
  return setup;
}

const HostileCase kCases[] = {
    {"PointFileIsAFifoNoProgramWrites", FifoNoProgramWrites, 0, Outcome::kNoCloud},
    {"PointFileIsAFifoHeldOpenWithoutWriting", FifoHeldOpenWithoutWriting, 0, Outcome::kNoCloud},
    {"PointFileIsAnEndlessDevice", EndlessDevice, 0, Outcome::kNoCloud},
    {"PointFileCannotBeRead", UnreadableFile, 0, Outcome::kNoCloud},
    {"PointFileNameIsNotUtf8", NameNotUtf8, 0, Outcome::kNoCloud},
    {"WindowTooLargeToAllocate", WindowTooLarge, 0, Outcome::kCloud},
    {"ScreenshotOnAFullDisk", ScreenshotOnAFullDisk, kExitScreenshotNotWritten,
     Outcome::kOldBytesKept},
    {"ScreenshotIntoAMissingFolder", ScreenshotIntoAMissingFolder, kExitScreenshotNotWritten,
     Outcome::kOldBytesKept},
    {"ScreenshotIntoAFifo", ScreenshotIntoAFifo, 0, Outcome::kWrittenInPlace},
    {"ScreenshotThroughASymlink", ScreenshotThroughASymlink, 0, Outcome::kLinkKept},
};

std::string CaseName(const testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

class HostileInput : public testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Started()) << "Xvfb did not start";
    folder_ = fs::temp_directory_path() / ("orbital-hostile-" + std::to_string(getpid()) + "-" +
                                           GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "frame.png") << kOldBytes;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_ / "locked.dat", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  // Runs the viewer for a few frames; its exit status (-1 when it did not end) and stderr.
  int Run(const ViewerInput& setup) {
    const fs::path screenshot = setup.screenshot.empty() ? folder_ / "frame.png" : setup.screenshot;
    ViewerLaunch launch{setup.arguments, kMedia, display_.Name(),
                        setup.switches + " -quitafterframe:3 -constantframetime:0 -screenshot:" +
                            screenshot.string(),
                        {}};
    launch.withoutReadOverride = setup.withoutReadOverride;
    launch.fileSizeLimit = setup.fileSizeLimit;
    ViewerProcess viewer(launch);
    const std::optional<int> status = viewer.WaitForExit(std::chrono::seconds(120));
    stderr_ = viewer.Stderr();
    return status.value_or(-1);
  }

  std::optional<Screenshot> Picture(const fs::path& file) {
    std::string error;
    std::optional<Screenshot> shot = ReadScreenshotFile(file.string(), error);
    EXPECT_TRUE(shot) << file << ": " << error;
    return shot;
  }

  void ExpectCloud(const fs::path& file) {
    const std::optional<Screenshot> shot = Picture(file);
    if (!shot) return;
    EXPECT_GT(CountPixels(*shot, IsPositiveColour), 200);
    EXPECT_GT(CountPixels(*shot, IsNegativeColour), 200);
  }

  void ExpectOutcome(Outcome outcome, int held, const std::vector<std::string>& before) {
    const fs::path frame = folder_ / "frame.png";
    switch (outcome) {
      case Outcome::kCloud:
        return ExpectCloud(frame);
      case Outcome::kNoCloud: {
        const std::optional<Screenshot> shot = Picture(frame);
        if (shot) {
          EXPECT_EQ(CountPixels(*shot, IsLit), 0) << "another file's points were drawn";
        }
        return;
      }
      case Outcome::kOldBytesKept:
        EXPECT_EQ(ContentsOf(frame), kOldBytes);
        EXPECT_EQ(EntriesOf(folder_), before);
        return;
      case Outcome::kWrittenInPlace: {
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder_ / "frame.fifo")));
        char signature[8] = {};
        EXPECT_EQ(read(held, signature, sizeof signature), 8);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
        EXPECT_EQ(ContentsOf(frame), kOldBytes);
        return;
      }
      case Outcome::kLinkKept:
        EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
        return ExpectCloud(frame);
    }
  }

  XvfbDisplay display_;
  fs::path folder_;
  std::string stderr_;
};

TEST_P(HostileInput, GivesItsStatusAndMessageAndLosesNothing) {
  const HostileCase& hostile = GetParam();
  const ViewerInput setup = hostile.make(folder_);
  const std::vector<std::string> before = EntriesOf(folder_);
  EXPECT_EQ(Run(setup), hostile.status) << stderr_;
  EXPECT_THAT(stderr_, HasSubstr(setup.message));
  ExpectOutcome(hostile.outcome, setup.held, before);
  if (setup.held >= 0) close(setup.held);
}

INSTANTIATE_TEST_SUITE_P(Viewer, HostileInput, testing::ValuesIn(kCases), CaseName);

}  // namespace
