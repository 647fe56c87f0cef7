// What the writer puts in a file reads back, by the loader's formatted extraction
// (float, float, float, int in the classic locale), as exactly the same values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "point_format.h"
#include "point_writer.h"
#include "random_source.h"

namespace orbital {
namespace {

struct FloatPoint {
  float x, y, z;
  int sign;
};

// The process id and test name keep tests running in parallel from sharing a file. It must be
// called inside a running test, since there is no current test info otherwise.
std::string TemporaryPath() {
  return ::testing::TempDir() + "point_file_test_" + std::to_string(getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The loader's way of reading.
std::vector<FloatPoint> ReadLikeTheLoader(const std::string& path, std::size_t count) {
  std::ifstream file;
  // The classic locale fixes the decimal point as a dot, whatever the global locale is.
  file.imbue(std::locale::classic());
  file.open(path);
  // The caller supplies the count. A file with too few values sets the stream's fail state, which
  // the check after the loop reports; text after the last point goes unnoticed.
  std::vector<FloatPoint> points(count);
  for (FloatPoint& point : points) file >> point.x >> point.y >> point.z >> point.sign;
  EXPECT_TRUE(file) << "extraction failed";
  return points;
}

// Comparing with == would accept 0 for -0.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(PointFile, EveryFiniteFloatReadsBackBitForBit) {
  // Random bit patterns cover every exponent, subnormals included; then the edges.
  RandomSource random(21);
  std::vector<FloatPoint> written = {
      {0.0f, -0.0f, std::numeric_limits<float>::max(), 1},
      {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -1e-5f, -1},
      {123456.7f, 0.1f, 1.0f / 3, 0}};
  while (written.size() < 20000) {
    float coordinates[3];
    for (float& c : coordinates) {
      // Patterns that are infinities or NaNs are drawn again, because formatted extraction cannot
      // read them back.
      do c = std::bit_cast<float>(static_cast<std::uint32_t>(random.NextBits()));
      while (!std::isfinite(c));
    }
    written.push_back({coordinates[0], coordinates[1], coordinates[2],
                       static_cast<int>(random.NextBelow(3)) - 1});
  }

  const std::string path = TemporaryPath();
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    for (const FloatPoint& point : written) {
      char line[maxPointLineLength];
      char* end = FormatPointLine(line, point.x, point.y, point.z, point.sign);
      // The length is checked before the line is written; the end pointer marks it, not a
      // terminating zero.
      ASSERT_LE(static_cast<std::size_t>(end - line), maxPointLineLength);
      std::fwrite(line, 1, end - line, file);
    }
    // Closing writes out what stdio still buffers, so a late write error shows here, and the file
    // must be complete before it is read below.
    ASSERT_EQ(std::fclose(file), 0);
  }
  const std::vector<FloatPoint> read = ReadLikeTheLoader(path, written.size());
  // Removed before the comparisons, so that a failed assertion leaves no file behind.
  std::remove(path.c_str());
  for (std::size_t i = 0; i < written.size(); ++i) {
    ASSERT_TRUE(SameBits(read[i].x, written[i].x) && SameBits(read[i].y, written[i].y) &&
                SameBits(read[i].z, written[i].z) && read[i].sign == written[i].sign)
        << "point " << i << ": " << written[i].x << " " << written[i].y << " " << written[i].z;
  }
}

TEST(PointFile, LinesAreFourValuesSeparatedByBlanks) {
  char line[maxPointLineLength];
  // 3e-7 shows that the exponent is padded to two digits, and the expected text includes the
  // line's newline.
  const char* end = FormatPointLine(line, 1.5f, -0.25f, 3e-7f, -1);
  EXPECT_EQ(std::string(line, end - line), "1.5 -0.25 3e-07 -1\n");
}

TEST(PointWriter, ScalesRoundsToFloatOrdersTheAxesAndRefusesCoordinatesBeyondTheFloatRange) {
  const struct {
    AxisOrder axes;
    const char* line;
  } cases[] = {
      {AxisOrder::zUp, "0.5 0.05 -1.5 1\n"},  // physics z is the file's y
      {AxisOrder::physics, "0.5 -1.5 0.05 1\n"},
  };
  for (const auto& [axes, line] : cases) {
    SCOPED_TRACE(line);
    const std::string path = TemporaryPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    PointWriter writer(file, 0.5, axes);
    // With scale 0.5 the point (1, -3, 0.1) becomes (0.5, -1.5, 0.05), and zUp swaps the last two.
    EXPECT_TRUE(writer.Add({1.0, -3.0, 0.1, 1}));
    // Scaled, this is 5e38, above the largest float of about 3.4e38. The expected text holds a
    // single line, so a refused point must leave nothing in the file.
    EXPECT_FALSE(writer.Add({1e39, 0.0, 0.0, 1}));
    // The flush has to come before fclose, while the stream is still open; the test closes the
    // stream itself.
    EXPECT_TRUE(writer.Flush());
    std::fclose(file);
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    EXPECT_EQ(text, line);
  }
}

TEST(PointWriter, ReportsAStreamThatCannotBeWritten) {
  // On Linux this device opens normally but fails each write as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full";
  PointWriter writer(full, 1.0, AxisOrder::zUp);
  // One short line is still accepted, so the failure has to surface at Flush, and WriteError must
  // then be nonzero.
  EXPECT_TRUE(writer.Add({1.0, 2.0, 3.0, 1}));
  EXPECT_FALSE(writer.Flush());
  EXPECT_NE(writer.WriteError(), 0);
  std::fclose(full);
}

}  // namespace
}  // namespace orbital
