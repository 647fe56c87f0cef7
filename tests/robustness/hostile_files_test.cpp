// Files the user may hand the viewer that are not what they should be: a point file of
// random bytes or that is a directory, an effect file of random bytes or mangled. The viewer
// never crashes; a point file it cannot open is reported and drawn as nothing, an effect it
// cannot build is reported and fails the device as a missing one does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "app/data_file_path.h"
#include "platform/d3d10/live_objects.h"
#include "platform/win32/utf16.h"
#include "tests/robustness/viewer_fixture.h"
#include "tests/scene/stderr_capture.h"
#include "tests/scene/temporary_directory.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const fs::path kMedia = ORBITAL_MEDIA_DIR;
constexpr const char* kEffectMessage =
    "Error: The FX file cannot be located.  Please run this executable from the directory "
    "that contains the FX file.";

std::string RandomBytes(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

void UsePointFile(const fs::path& path) {
  const std::u16string path16 = Utf8ToUtf16(path.string());
  TakeDataFilePath(path16.c_str());
}

bool IsSignColour(const D3DXVECTOR4& c) {
  return c == D3DXVECTOR4(0.8f, 0.0f, 0.8f, 1.0f) || c == D3DXVECTOR4(0.0f, 0.8f, 0.8f, 1.0f) ||
         c == D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

struct RandomFile {
  unsigned seed;
  std::size_t size;
};

void PrintTo(const RandomFile& file, std::ostream* out) {
  *out << file.size << " bytes from seed " << file.seed;
}

std::string RandomFileName(const testing::TestParamInfo<RandomFile>& info) {
  return "seed" + std::to_string(info.param.seed) + "_" + std::to_string(info.param.size) + "bytes";
}

const RandomFile kRandomFiles[] = {{1, 64}, {2, 4096}, {3, 400000}};

class RandomPointFile : public ViewerTest, public testing::WithParamInterface<RandomFile> {};

TEST_P(RandomPointFile, GivesTenThousandWellFormedVerticesAndTheViewerDraws) {
  const TemporaryDirectory folder;
  UsePointFile(folder.WriteFile("random.dat", RandomBytes(GetParam().seed, GetParam().size)));
  const auto messages = StderrLinesOf([] { ASSERT_EQ(StartViewer(), S_OK); });
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_NE(Scene(), nullptr);
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i) {
    ASSERT_EQ(Scene()->vertices[i].position.w, 1.0f) << i;
    ASSERT_TRUE(IsSignColour(Scene()->vertices[i].color)) << i;
  }
  MakeViewerFrame(0.0);
  MakeViewerFrame(0.5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPointFile, testing::ValuesIn(kRandomFiles), RandomFileName);

using PointFileDirectory = ViewerTest;

TEST_F(PointFileDirectory, IsReportedWithItsPathAndDrawsNothing) {
  const TemporaryDirectory folder;
  UsePointFile(folder.path());
  const auto messages = StderrLinesOf([] { ASSERT_EQ(StartViewer(), S_OK); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "ファイルが開けません: " + folder.path().string());
  ASSERT_NE(Scene(), nullptr);
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i)
    ASSERT_EQ(Scene()->vertices[i].color, D3DXVECTOR4(0, 0, 0, 0)) << i;
  MakeViewerFrame(0.0);
}

// The viewer started in a folder whose Kelvorn.fx holds the given bytes.
class EffectFileTest : public ViewerTest {
 protected:
  std::string StartWithEffect(const std::string& effect) {
    folder_.WriteFile("Kelvorn.fx", effect);
    folder_.WriteFile("orbital_2s.dat", ContentsOf(kMedia / "orbital_2s.dat"));
    testing::internal::CaptureStderr();
    result_ = StartViewer({.workingDirectory = folder_.path()});
    return testing::internal::GetCapturedStderr();
  }

  HRESULT result_ = S_OK;
  TemporaryDirectory folder_;
};

class RandomEffectFile : public EffectFileTest, public testing::WithParamInterface<RandomFile> {};

TEST_P(RandomEffectFile, IsReportedAndFailsTheDeviceLeavingNoDeviceObject) {
  const std::string output = StartWithEffect(RandomBytes(GetParam().seed, GetParam().size));
  EXPECT_LT(result_, 0);
  EXPECT_EQ(DXUTGetExitCode(), 8);
  EXPECT_THAT(output, HasSubstr(kEffectMessage));
  EXPECT_EQ(DXUTGetD3D10Device(), nullptr);
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEffectFile, testing::ValuesIn(kRandomFiles), RandomFileName);

// The real effect with a stretch of it overwritten by random bytes, so that the damage
// reaches the HLSL compiler and the translator as well as the parser.
class MangledEffectFile : public EffectFileTest, public testing::WithParamInterface<unsigned> {};

TEST_P(MangledEffectFile, EitherBuildsOrIsReportedAndFailsTheDevice) {
  std::string effect = ContentsOf(kMedia / "Kelvorn.fx");
  std::mt19937 random(GetParam());
  const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 24)(random);
  const std::size_t at =
      std::uniform_int_distribution<std::size_t>(0, effect.size() - length)(random);
  effect.replace(at, length, RandomBytes(GetParam(), length));

  const std::string output = StartWithEffect(effect);
  if (SUCCEEDED(result_)) {
    MakeViewerFrame(0.0);
    return;
  }
  EXPECT_EQ(DXUTGetExitCode(), 8);
  EXPECT_EQ(DXUTGetD3D10Device(), nullptr);
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MangledEffectFile, testing::Range(1u, 41u));

// A variable declared a second time with another type: glslang's HLSL front end refuses
// some such sources and crashes on others (a float after a float4), and either way the
// effect is refused with a message and the viewer runs on to report it.
class EffectDeclaringAVariableTwice : public EffectFileTest,
                                      public testing::WithParamInterface<const char*> {};

TEST_P(EffectDeclaringAVariableTwice, IsReportedAndFailsTheDevice) {
  const std::string output =
      StartWithEffect(ContentsOf(kMedia / "Kelvorn.fx") + GetParam() + " vMeshColor;\n");
  EXPECT_LT(result_, 0);
  EXPECT_EQ(DXUTGetExitCode(), 8);
  EXPECT_THAT(output, HasSubstr("Kelvorn.fx:"));
  EXPECT_THAT(output, HasSubstr(kEffectMessage));
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

// The compile that glslang crashes on ends the child process it runs in; the next effect
// is compiled by a new one. That effect is one no compile cache holds (a comment of this
// run), so that it does reach the compiler.
TEST_F(EffectFileTest, AfterTheCompilerCrashedTheViewersOwnEffectStillBuilds) {
  const std::string output =
      StartWithEffect(ContentsOf(kMedia / "Kelvorn.fx") + "float vMeshColor;\n");
  ASSERT_LT(result_, 0);
  ASSERT_THAT(output, HasSubstr(": the HLSL compiler crashed on this source ("));
  StopViewer();
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  StartWithEffect(ContentsOf(kMedia / "Kelvorn.fx") + "// compiled fresh by " +
                  std::to_string(getpid()) + " at " + std::to_string(now) + "\n");
  ASSERT_EQ(result_, S_OK);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_NE(Scene()->effect, nullptr);
  MakeViewerFrame(0.0);
}

// A FIFO in the effect file's place is refused as any file that is no effect is, at once:
// the open never waits for a writer. Should it wait, the test opens the other end after a
// while, so that it fails rather than hangs; that open succeeds only while a reader waits.
TEST_F(EffectFileTest, AFifoInPlaceOfTheEffectIsReportedAtOnceAndFailsTheDevice) {
  const fs::path effect = folder_.path() / "Kelvorn.fx";
  ASSERT_EQ(mkfifo(effect.c_str(), 0600), 0);
  folder_.WriteFile("orbital_2s.dat", ContentsOf(kMedia / "orbital_2s.dat"));
  std::atomic<bool> done{false};
  std::atomic<bool> foundAWaitingReader{false};
  std::thread unblocker([&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done) return;
    const int writer = open(effect.c_str(), O_WRONLY | O_NONBLOCK);
    foundAWaitingReader = writer >= 0;
    if (writer >= 0) close(writer);
  });
  testing::internal::CaptureStderr();
  result_ = StartViewer({.workingDirectory = folder_.path()});
  const std::string output = testing::internal::GetCapturedStderr();
  done = true;
  unblocker.join();
  EXPECT_FALSE(foundAWaitingReader) << "the viewer waited in the effect file's open";
  EXPECT_LT(result_, 0);
  EXPECT_EQ(DXUTGetExitCode(), 8);
  EXPECT_THAT(output, HasSubstr("Kelvorn.fx: cannot read the effect file: a FIFO, not a regular file\n"));
  EXPECT_THAT(output, HasSubstr(kEffectMessage));
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, EffectDeclaringAVariableTwice,
                         testing::Values("float", "Texture2D"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
