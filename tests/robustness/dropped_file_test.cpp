// Point files dropped on the viewer's window, pushed as SDL's drop events into the queue
// the main loop reads: the last file of a drop is shown in a new scene (its points, the
// spin on, the camera at its start view); a file that cannot be opened is reported as at
// start-up and the scene shown stays (a FIFO or a device without waiting for it, a name
// that is not UTF-8 without taking another file's).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/drop_files.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_registry.h"
#include "scene/data_file_path.h"
#include "scene/point_file.h"
#include "tests/robustness/viewer_fixture.h"
#include "tests/scene/stderr_capture.h"
#include "tests/scene/temporary_directory.h"
#include "tests/support/sdl_drop.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotOpen = "ファイルが開けません: ";
// A cloud unlike any shipped one: the last point repeats after the file's end.
constexpr const char* kFourPoints = "1.5 0 0 1\n0 1.5 0 -1\n0 0 1.5 1\n-1 0.5 -0.8 -1\n";

// One drop on the viewer's window.
void DropOnTheViewer(const std::vector<fs::path>& files) {
  std::vector<std::string> paths;
  for (const fs::path& file : files) paths.push_back(file.string());
  PushDrop(SDL_GetWindowID(SdlWindowOf(DXUTGetHWND())), paths);
}

bool SameVertices(const OrbitalVertex* vertices, const fs::path& file) {
  const PointsRead read = ReadPointFile(file.string());
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i) {
    if (!(vertices[i].position == read.vertices[i].position) ||
        !(vertices[i].color == read.vertices[i].color))
      return false;
  }
  return true;
}

bool SameMatrix(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (std::abs(a(row, column) - b(row, column)) > 1e-5f) return false;
  return true;
}

class DroppedFile : public ViewerTest {
 protected:
  // Starts the viewer on its default file and moves away from everything a new scene
  // sets: the spin off, the camera elsewhere.
  void SetUp() override {
    // From a folder of its own, whose effect file a test may take away.
    fs::create_directory(startFolder_);
    for (const char* name : {"Kelvorn.fx", "orbital_2s.dat"})
      fs::copy_file(fs::path(ORBITAL_MEDIA_DIR) / name, startFolder_ / name);
    ASSERT_EQ(StartViewer({.switches = "-quitafterframe:2 -constantframetime:0.1",
                           .workingDirectory = startFolder_}),
              S_OK);
    startView_ = Scene()->camera.ViewMatrix();
    Scene()->rotationAnimation = false;
    Scene()->camera.SetViewPoint({4.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
  }

  // The main loop reads the drop's events first, then makes two frames and closes.
  std::vector<std::string> RunMainLoop() {
    return StderrLinesOf([] { EXPECT_EQ(DXUTMainLoop(), S_OK); });
  }

  void ExpectShownInANewScene(const fs::path& file) {
    ASSERT_NE(Scene(), nullptr);
    EXPECT_TRUE(SameVertices(Scene()->vertices, file)) << file;
    EXPECT_TRUE(Scene()->rotationAnimation);
    EXPECT_TRUE(SameMatrix(Scene()->camera.ViewMatrix(), startView_));
    EXPECT_EQ(Utf16ToUtf8(HeldDataFilePath()), file.string());
  }

  D3DXMATRIX startView_;
  TemporaryDirectory folder_;
  const fs::path startFolder_ = folder_.path() / "start";
};

TEST_F(DroppedFile, IsShownInANewSceneWithTheSpinOnAndTheStartView) {
  const fs::path file = folder_.WriteFile("four points.dat", kFourPoints);
  DropOnTheViewer({file});
  const std::vector<std::string> messages = RunMainLoop();
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_NO_FATAL_FAILURE(ExpectShownInANewScene(file));
  EXPECT_EQ(DXUTGetExitCode(), 0);
}

TEST_F(DroppedFile, OfSeveralDroppedAtOnceTheLastIsShown) {
  const fs::path first = fs::path(ORBITAL_MEDIA_DIR) / "orbital_3d_xy.dat";
  const fs::path last = folder_.WriteFile("last.dat", kFourPoints);
  DropOnTheViewer({first, folder_.path() / "missing.dat", last});
  const std::vector<std::string> messages = RunMainLoop();
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_NO_FATAL_FAILURE(ExpectShownInANewScene(last));
}

TEST_F(DroppedFile, ThatCannotBeOpenedIsReportedAndTheSceneShownStays) {
  const TDXHydrogenScene* shown = Scene();
  const fs::path missing = folder_.path() / "missing.dat";
  const fs::path longerThanThePathBuffer = folder_.path() / std::string(300, 'p');
  // Points, but its path of 300 code units leaves no room for the buffer's NUL; a folder
  // between keeps each name within the file system's limit.
  const std::string subfolder(150, 'd');
  fs::create_directory(folder_.path() / subfolder);
  const std::size_t leading = folder_.path().string().size() + subfolder.size() + 2;
  const fs::path fillingThePathBuffer = folder_.WriteFile(
      subfolder + "/" + std::string(kDataFilePathLength - leading, 'f'), kFourPoints);
  ASSERT_EQ(fillingThePathBuffer.string().size(), kDataFilePathLength);
  const fs::path fifo = folder_.path() / "points.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Its name with U+FFFD for the bad byte names a file of points.
  folder_.WriteFile("points\uFFFD.dat", kFourPoints);
  const fs::path notUtf8 = folder_.path() / "points\xFF.dat";
  for (const fs::path& file : {missing, folder_.path(), longerThanThePathBuffer,
                               fillingThePathBuffer, fifo, fs::path("/dev/zero"), notUtf8})
    DropOnTheViewer({file});
  EXPECT_EQ(RunMainLoop(), (std::vector<std::string>{
                               kCannotOpen + missing.string(), kCannotOpen + folder_.path().string(),
                               kCannotOpen + longerThanThePathBuffer.string(),
                               kCannotOpen + fillingThePathBuffer.string(),
                               kCannotOpen + fifo.string(), std::string(kCannotOpen) + "/dev/zero",
                               kCannotOpen + (folder_.path() / "points\uFFFD.dat").string()}));
  EXPECT_EQ(Scene(), shown);
  EXPECT_FALSE(Scene()->rotationAnimation);
  EXPECT_EQ(Utf16ToUtf8(HeldDataFilePath()), "orbital_2s.dat");
  EXPECT_EQ(DXUTGetExitCode(), 0);
}

// The file opens, but the effect file is gone since start-up: no new scene can be made,
// and the path held stays the shown scene's for the next device.
TEST_F(DroppedFile, WithTheEffectFileGoneTheSceneShownAndItsPathStay) {
  const TDXHydrogenScene* shown = Scene();
  fs::remove(startFolder_ / "Kelvorn.fx");
  DropOnTheViewer({folder_.WriteFile("four.dat", kFourPoints)});
  EXPECT_THAT(RunMainLoop(),
              ::testing::Contains(::testing::HasSubstr("The FX file cannot be located.")));
  EXPECT_EQ(Scene(), shown);
  EXPECT_EQ(Utf16ToUtf8(HeldDataFilePath()), "orbital_2s.dat");
}

TEST_F(DroppedFile, ReachesNoWindowThatStoppedTakingDrops) {
  const TDXHydrogenScene* shown = Scene();
  DragAcceptFiles(DXUTGetHWND(), FALSE);
  DropOnTheViewer({folder_.WriteFile("four.dat", kFourPoints)});
  EXPECT_TRUE(RunMainLoop().empty());
  EXPECT_EQ(Scene(), shown);
  EXPECT_EQ(Utf16ToUtf8(HeldDataFilePath()), "orbital_2s.dat");
}

}  // namespace
