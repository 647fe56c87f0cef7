// LoadPoints on small point files: token reading, carry-over after a failed read, colours
// by sign, the 10000-point limit, files that cannot be opened or are refused without
// waiting for them (FIFOs, devices, names that are not UTF-8), and points read ahead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/win32/utf16.h"
#include "scene/orbital_points.h"
#include "scene/point_prefetch.h"
#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/stderr_capture.h"
#include "tests/scene/temporary_directory.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The colours LoadPoints gives for a sign above, below and equal to zero. Tests compare them
// exactly, with no tolerance.
const D3DXVECTOR4 kPositive(0.8f, 0.0f, 0.8f, 1.0f);
const D3DXVECTOR4 kNegative(0.0f, 0.8f, 0.8f, 1.0f);
const D3DXVECTOR4 kNoSign(0.0f, 0.0f, 0.0f, 0.0f);
// Index of the last vertex, 9999. It doubles as the count of a file that is one point short.
constexpr std::size_t kLast = kOrbitalPointCount - 1;

// What one LoadPoints call produced: the vertex array, owned here, and the lines it printed on
// stderr.
struct Loaded {
  std::unique_ptr<OrbitalVertex[]> vertices;
  std::vector<std::string> messages;
};

// Sets the path first, because LoadPoints takes none and reads the one held. The array it hands
// back through the pointer passes to the unique_ptr, which frees it with delete[].
Loaded Load(std::string_view utf8Path) {
  SetDataFilePath(utf8Path);
  OrbitalVertex* vertices = nullptr;
  Loaded loaded;
  loaded.messages = StderrLinesOf([&] { LoadPoints(vertices); });
  loaded.vertices.reset(vertices);
  return loaded;
}

// Positions carry w = 1, so an expected vertex is written with its three file values alone.
D3DXVECTOR4 At(float x, float y, float z) { return {x, y, z, 1.0f}; }

void ExpectVertex(const OrbitalVertex& vertex, const D3DXVECTOR4& position,
                  const D3DXVECTOR4& color) {
  EXPECT_EQ(vertex.position, position);
  EXPECT_EQ(vertex.color, color);
}

// A plain comparison that records no test failure, so that loops over 10000 vertices can look for
// the first difference and let ExpectVertex report that one.
bool SameVertex(const OrbitalVertex& vertex, const D3DXVECTOR4& position,
                const D3DXVECTOR4& color) {
  return vertex.position == position && vertex.color == color;
}

// Checks vertices first..9999, reporting only the first that differs.
void ExpectAllFrom(const OrbitalVertex* vertices, std::size_t first, const D3DXVECTOR4& position,
                   const D3DXVECTOR4& color) {
  for (std::size_t i = first; i < kOrbitalPointCount; ++i) {
    if (SameVertex(vertices[i], position, color)) continue;
    // Adds the vertex index to the failure that ExpectVertex is about to record.
    SCOPED_TRACE(i);
    ExpectVertex(vertices[i], position, color);
    return;
  }
}

// Stricter than comparing floats: w must be 0 as well, unlike in a loaded point, and a -0.0f would
// fail because its sign bit is set.
bool AllBytesZero(const OrbitalVertex* vertices) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
  for (std::size_t i = 0; i < kOrbitalPointCount * sizeof(OrbitalVertex); ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Point i of a generated file: values that floats hold exactly, signs cycling -1, 0, 1.
D3DXVECTOR4 GeneratedPosition(std::size_t i) {
  // The values also survive the stream's default six significant digits: point 9999 is written as
  // 9999 -4999.5 2499.75, and reads back to the same floats.
  const float f = static_cast<float>(i);
  return At(f, -0.5f * f, 0.25f * f);
}
// The remainder is cast to int before the subtraction, as an unsigned 0 - 1 would wrap. Points 0,
// 1 and 2 get -1, 0 and 1.
int GeneratedSign(std::size_t i) { return static_cast<int>(i % 3) - 1; }
D3DXVECTOR4 ColorOfGeneratedSign(std::size_t i) {
  const int sign = GeneratedSign(i);
  return sign > 0 ? kPositive : sign < 0 ? kNegative : kNoSign;
}

std::string GeneratedPoints(std::size_t count, std::string_view lineEnd) {
  std::ostringstream text;
  // Keeps a global locale from changing the decimal point or grouping the digits of the text.
  text.imbue(std::locale::classic());
  for (std::size_t i = 0; i < count; ++i) {
    const D3DXVECTOR4 p = GeneratedPosition(i);
    text << p.x << ' ' << p.y << ' ' << p.z << ' ' << GeneratedSign(i) << lineEnd;
  }
  return text.str();
}

// Checks the first count vertices against the same formulas that wrote the file, and stops at the
// first that differs.
void ExpectGenerated(const OrbitalVertex* vertices, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (SameVertex(vertices[i], GeneratedPosition(i), ColorOfGeneratedSign(i))) continue;
    SCOPED_TRACE(i);
    ExpectVertex(vertices[i], GeneratedPosition(i), ColorOfGeneratedSign(i));
    return;
  }
}

TEST(LoadPoints, ColoursEachPointBySignAndRepeatsTheLastAfterTheEnd) {
  const Loaded loaded = Load("fixtures/signs.dat");
  EXPECT_THAT(loaded.messages, IsEmpty());
  const OrbitalVertex* v = loaded.vertices.get();
  ExpectVertex(v[0], At(0.5f, -0.25f, 1.5f), kPositive);
  ExpectVertex(v[1], At(1, 2, 3), kNegative);
  ExpectVertex(v[2], At(4, 5, 6), kNoSign);
  ExpectVertex(v[3], At(7, 8, 9), kPositive);  // "+1"
  ExpectVertex(v[4], At(10, 11, 12), kNegative);
  ExpectAllFrom(v, 5, At(13, 14, 15), kPositive);
}

TEST(LoadPoints, ReadsExponentsBareFractionsAndAnyWhiteSpace) {
  const Loaded loaded = Load("fixtures/number_forms.dat");
  ExpectVertex(loaded.vertices[0], At(1e-2f, -25.0f, 0.5f), kNegative);
  ExpectAllFrom(loaded.vertices.get(), 1, At(3.25f, -0.0f, 7.0f), kPositive);
}

TEST(LoadPoints, AFractionalSignShiftsEveryFollowingValue) {
  // "1.0" as a sign reads 1; ".0" becomes the next point's x.
  const Loaded loaded = Load("fixtures/float_sign.dat");
  const OrbitalVertex* v = loaded.vertices.get();
  // The first point takes 1 2 3 and the 1 of "1.0". The next then starts at ".0" and so has x = 0,
  // with 4 and 5 moved on to y and z.
  ExpectVertex(v[0], At(1, 2, 3), kPositive);
  ExpectVertex(v[1], At(0, 4, 5), kPositive);
  ExpectAllFrom(v, 2, At(7, 8, 9), kNegative);
}

TEST(LoadPoints, AFailedReadKeepsTheEarlierValuesAndStopsReading) {
  // z fails on "abc" and keeps 3; the sign keeps 1; "6 7 8 -1" is never read.
  const Loaded loaded = Load("fixtures/bad_token.dat");
  EXPECT_THAT(loaded.messages, IsEmpty());
  ExpectVertex(loaded.vertices[0], At(1, 2, 3), kPositive);
  // The second point got x = 4 and y = 5 before the failure, so its z is the first point's 3. The
  // vertices after it repeat the same values.
  ExpectAllFrom(loaded.vertices.get(), 1, At(4, 5, 3), kPositive);
}

TEST(LoadPoints, ValuesNeverReadAreZero) {
  const Loaded loaded = Load("fixtures/incomplete_first_point.dat");
  // The file ends after x and y, so z and the sign keep their starting 0, and a sign of 0 gives
  // the colour with no alpha.
  ExpectAllFrom(loaded.vertices.get(), 0, At(1.5f, 2.5f, 0.0f), kNoSign);
}

TEST(LoadPoints, IgnoresTheGlobalLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale object owns the facet made with new and deletes it, so nothing is freed here. A
  // reader that followed this locale would stop at the point in "0.5" and take x as 0.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const Loaded loaded = Load("fixtures/signs.dat");
  // Restored before the check, because the global locale is shared by every test in the process.
  std::locale::global(previous);
  ExpectVertex(loaded.vertices[0], At(0.5f, -0.25f, 1.5f), kPositive);
}

TEST(LoadPoints, UsesTheFirst10000PointsOfALongerFile) {
  TemporaryDirectory directory;
  // The five extra points have positions of their own, so one that took the place of an earlier
  // point would show as a difference.
  const auto file = directory.WriteFile("long.dat", GeneratedPoints(kOrbitalPointCount + 5, "\n"));
  const Loaded loaded = Load(file.string());
  EXPECT_THAT(loaded.messages, IsEmpty());
  ExpectGenerated(loaded.vertices.get(), kOrbitalPointCount);
}

TEST(LoadPoints, ReadsExactly10000PointsWithCrLfLineEnds) {
  TemporaryDirectory directory;
  // The carriage return follows the sign directly, so it has to count as white space and not as
  // part of the number.
  const auto file = directory.WriteFile("crlf.dat", GeneratedPoints(kOrbitalPointCount, "\r\n"));
  const Loaded loaded = Load(file.string());
  EXPECT_THAT(loaded.messages, IsEmpty());
  ExpectGenerated(loaded.vertices.get(), kOrbitalPointCount);
}

TEST(LoadPoints, A9999PointFileEndsWithACopyOfItsLastPoint) {
  TemporaryDirectory directory;
  const auto file = directory.WriteFile("short.dat", GeneratedPoints(kLast, "\n"));
  const Loaded loaded = Load(file.string());
  ExpectGenerated(loaded.vertices.get(), kLast);
  // The file holds points 0 to 9998. Vertex 9999 therefore repeats point 9998, which is (9998,
  // -4999, 2499.5) with sign 9998 % 3 - 1 = 1.
  ExpectVertex(loaded.vertices[kLast], GeneratedPosition(kLast - 1),
               ColorOfGeneratedSign(kLast - 1));
}

TEST(LoadPoints, OpensAPathOutsideAscii) {
  TemporaryDirectory directory;
  const auto file = directory.WriteFile("軌道 2s.dat", "1 2 3 -1\n");
  const Loaded loaded = Load(file.string());
  EXPECT_THAT(loaded.messages, IsEmpty());
  ExpectAllFrom(loaded.vertices.get(), 0, At(1, 2, 3), kNegative);
}

TEST(LoadPoints, AMissingFileShowsItsPathAndLeavesZeroVertices) {
  const Loaded loaded = Load("fixtures/存在しない.dat");
  EXPECT_THAT(loaded.messages, ElementsAre("ファイルが開けません: fixtures/存在しない.dat"));
  EXPECT_TRUE(AllBytesZero(loaded.vertices.get()));
}

TEST(LoadPoints, ADirectoryIsAFileThatCannotBeOpened) {
  TemporaryDirectory directory;
  const Loaded loaded = Load(directory.path().string());
  EXPECT_THAT(loaded.messages, ElementsAre("ファイルが開けません: " + directory.path().string()));
  EXPECT_TRUE(AllBytesZero(loaded.vertices.get()));
}

// PrefetchPoints reads the path held at the time of the call, so the path is set before it. Load
// then sets the same path again, which must not lose the prefetch.
Loaded LoadPrefetched(std::string_view utf8Path) {
  SetDataFilePath(utf8Path);
  PrefetchPoints();
  return Load(utf8Path);
}

TEST(PrefetchPoints, ThePrefetchedPointsAreThoseOfAReadNow) {
  TemporaryDirectory directory;
  const auto file = directory.WriteFile("ahead.dat", GeneratedPoints(kOrbitalPointCount, "\n"));
  const Loaded loaded = LoadPrefetched(file.string());
  EXPECT_THAT(loaded.messages, IsEmpty());
  ExpectGenerated(loaded.vertices.get(), kOrbitalPointCount);
}

// The read-ahead has closed the file once inotify says so; the file then changes, and the
// points taken are the ones read ahead.
TEST(PrefetchPoints, ThePointsTakenAreTheOnesReadAhead) {
  TemporaryDirectory directory;
  const std::filesystem::path path = directory.WriteFile("ahead.dat", "1 2 3 -1\n");
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  // The watch has to exist before the prefetch starts, or the close could pass unseen and the poll
  // would run to its timeout. IN_CLOSE_NOWRITE reports the closing of a descriptor that was opened
  // for reading only.
  ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_CLOSE_NOWRITE), 0);
  SetDataFilePath(path.string());
  PrefetchPoints();
  pollfd closed{watch, POLLIN, 0};
  const bool readAhead = poll(&closed, 1, 60 * 1000) == 1;
  // Closed before the assertion, which leaves the test at once when it fails.
  close(watch);
  ASSERT_TRUE(readAhead) << "nothing read the file ahead";
  directory.WriteFile("ahead.dat", "4 5 6 1\n");
  // The file now says 4 5 6 1, so a load that opened it again would give other positions and the
  // other colour.
  ExpectAllFrom(Load(path.string()).vertices.get(), 0, At(1, 2, 3), kNegative);
}

// A point file that is no regular file, or whose name is not exact: what dataFilePath
// holds (UTF-8) and, for a FIFO, a descriptor that keeps it open without writing.
struct HostilePath {
  std::string path;
  // -1 means that no descriptor is held; Release then has nothing to close.
  int holder = -1;
};

// With no writer, a plain blocking open of this FIFO for reading would wait.
HostilePath Fifo(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "points.fifo";
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return {path.string()};
}

HostilePath FifoHeldOpen(const std::filesystem::path& folder) {
  HostilePath fifo = Fifo(folder);
  // On Linux, opening a FIFO for both reading and writing succeeds without a partner. The holder
  // then counts as a writer, so a reader's open returns, but its reads find neither data nor an
  // end of file.
  fifo.holder = open(fifo.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return fifo;
}

// The folder goes unused; the parameter is there so that the function fits the table of cases.
HostilePath EndlessDevice(const std::filesystem::path&) { return {"/dev/zero"}; }

// The name with U+FFFD in the place of the bad byte names a file of points.
HostilePath NameNotUtf8(const std::filesystem::path& folder) {
  // This neighbour is the trap: a loader that opened the name after its conversion to UTF-16 would
  // find this file and load a point instead of refusing the path.
  std::ofstream(folder / "points\uFFFD.dat") << "1 2 3 1\n";
  return {(folder / "points\xFF.dat").string()};
}

// Lets go of a load that waits on the path: a writer comes and goes, the holder goes.
void Release(HostilePath& hostile) {
  // Opening both ends lets a reader blocked in its open go on, and closing them again leaves it at
  // the end of the file once the holder is gone too. Without O_CREAT, a name that does not exist
  // just gives -1.
  const int writer = open(hostile.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (writer >= 0) close(writer);
  if (hostile.holder >= 0) close(hostile.holder);
  // The test calls Release again after a load that timed out; the reset keeps that call from
  // closing a descriptor number that may by then belong to something else.
  hostile.holder = -1;
}

// The load on a thread of its own: one still waiting after the deadline is let go, and
// the test fails.
Loaded LoadWithoutWaiting(HostilePath& hostile, bool readAhead) {
  // launch::async forces a real thread; a deferred task would never become ready in wait_for. The
  // lambda may hold hostile by reference because get() below waits for it to end.
  auto loading = std::async(std::launch::async, [&] {
    if (readAhead) {
      SetDataFilePath(hostile.path);
      PrefetchPoints();
    }
    return Load(hostile.path);
  });
  if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the load waited for the file";
    // Must come before get(), which would otherwise wait for as long as the load does.
    Release(hostile);
  }
  return loading.get();
}

TEST(LoadPoints, AFileThatIsNoRegularFileOrHasNoExactNameIsRefusedAtOnce) {
  const struct {
    const char* what;
    HostilePath (*make)(const std::filesystem::path& folder);
  } cases[] = {{"a FIFO no program writes", Fifo},
               {"a FIFO a program holds open without writing", FifoHeldOpen},
               {"a device that never ends", EndlessDevice},
               {"a name that is not UTF-8", NameNotUtf8}};
  // Each kind of path is tried both ways, as a direct load and after a prefetch, with a fresh
  // folder for every run.
  for (const bool readAhead : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (readAhead ? ", read ahead" : ""));
      const TemporaryDirectory folder;
      HostilePath hostile = c.make(folder.path());
      const Loaded loaded = LoadWithoutWaiting(hostile, readAhead);
      // Closes the FIFO's holder on the normal path as well, before the folder is removed.
      Release(hostile);
      // The held path went through UTF-16, so the message shows it after that conversion: the bad
      // byte appears as U+FFFD, while valid names come back unchanged.
      EXPECT_THAT(loaded.messages,
                  ElementsAre("ファイルが開けません: " + Utf16ToUtf8(Utf8ToUtf16(hostile.path))));
      EXPECT_TRUE(AllBytesZero(loaded.vertices.get()));
    }
  }
}

TEST(PrefetchPoints, APrefetchIsTakenOnceAndOnlyForItsPath) {
  TemporaryDirectory directory;
  const auto ahead = directory.WriteFile("ahead.dat", "1 2 3 1\n");
  const auto other = directory.WriteFile("other.dat", "4 5 6 -1\n");
  SetDataFilePath(ahead.string());
  PrefetchPoints();
  // A load of another path must get that file's own points, not the ones read ahead.
  ExpectAllFrom(Load(other.string()).vertices.get(), 0, At(4, 5, 6), kNegative);
  ExpectAllFrom(Load(ahead.string()).vertices.get(), 0, At(1, 2, 3), kPositive);
  directory.WriteFile("ahead.dat", "7 8 9 -1\n");
  // The prefetch is used up by now, so the rewritten file is read and its new point appears.
  ExpectAllFrom(Load(ahead.string()).vertices.get(), 0, At(7, 8, 9), kNegative);
}

TEST(PrefetchPoints, AFileThatCannotBeOpenedIsReportedWhenThePointsAreTaken) {
  // Only the Load inside LoadPrefetched captures stderr, so the message has to be printed when the
  // points are taken, and once.
  const Loaded loaded = LoadPrefetched("fixtures/存在しない.dat");
  EXPECT_THAT(loaded.messages, ElementsAre("ファイルが開けません: fixtures/存在しない.dat"));
  EXPECT_TRUE(AllBytesZero(loaded.vertices.get()));
}

}  // namespace
