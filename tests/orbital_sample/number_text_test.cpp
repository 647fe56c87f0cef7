// The library's own number texts against the C++ library's std::to_chars and std::from_chars,
// whose bytes the point files have always had: every power of two with its neighbours, the
// fixed/scientific boundaries, and millions of random floats.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "number_text.h"

namespace orbital {
namespace {

// The buffer has exactly maxFloatTextLength characters, so the comparisons also test that bound.
// The text ends at the returned pointer, and no terminating zero is relied on.
std::string Ours(float value) {
  char text[maxFloatTextLength];
  return std::string(text, WriteShortestFloat(text, text + sizeof text, value).ptr);
}

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// float, and prefers fixed notation when both notations are equally long.
std::string Library(float value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Copying the bytes avoids the undefined behaviour of reading an integer through a float pointer.
float FloatOfBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Counts the mismatches and shows the first few, so that a fault shows its pattern.
class FloatComparison {
 public:
  void Check(float value) {
    const std::string ours = Ours(value), library = Library(value);
    if (ours == library) return;
    // The count keeps rising after the tenth mismatch; only the messages stop.
    if (++mismatches <= 10) ADD_FAILURE() << library << " written as " << ours;
  }
  // The verdict falls when the comparison leaves scope, so the tests that use it need no closing
  // assertion.
  ~FloatComparison() { EXPECT_EQ(mismatches, 0); }

 private:
  int mismatches = 0;
};

TEST(WriteShortestFloat, MatchesToCharsAtEveryPowerOfTwoAndItsNeighbours) {
  FloatComparison comparison;
  // Exponent 255 is left out because it encodes infinities and NaNs. Exponent 0 gives zero and the
  // smallest subnormals.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (std::uint32_t below = 0; below < 4; ++below) {
      for (const std::uint32_t sign : {0u, 1u << 31}) {
        // The exponent field starts at bit 23 and the fraction stays zero: exponent 127 gives
        // 0x3F800000, which is 1.0, and one less in the bits is the largest float below 1.
        const std::uint32_t power = sign | exponent << 23;
        comparison.Check(FloatOfBits(power + below));
        // Stepping below a zero would leave the finite floats: 0 - 1 wraps to 0xFFFFFFFF and
        // 0x80000000 - 1 is 0x7FFFFFFF, both NaNs. Hence the magnitude without its sign must be at
        // least the step.
        if (power > 0 && (power & ~(1u << 31)) >= below) comparison.Check(FloatOfBits(power - below));
      }
    }
  }
}

TEST(WriteShortestFloat, MatchesToCharsWhereFixedAndScientificMeet) {
  FloatComparison comparison;
  for (int power = -45; power <= 38; ++power) {
    const float decade = std::pow(10.0f, static_cast<float>(power));
    // 1.5 is the largest factor used below, so if this product is finite, the other product is
    // too.
    if (decade == 0 || !std::isfinite(1.5f * decade)) continue;
    // The number of digits decides the notation: 100000 becomes 1e+05, five characters against
    // six, while 150000 stays fixed, six against seven.
    for (float value : {decade, std::nextafter(decade, 0.0f), std::nextafter(decade, std::numeric_limits<float>::max()),
                        1.5f * decade, 1.23456789f * decade})
      comparison.Check(value);
  }
  // 1e-4 is shorter as 1e-04 than as 0.0001, whereas 1.25e-4 takes eight characters either way and
  // so stays fixed as 0.000125.
  for (float value : {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 123456792.0f, 16777216.0f, 1e-4f, 1.25e-4f,
                      std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max()})
    comparison.Check(value);
}

TEST(WriteShortestFloat, MatchesToCharsOnRandomFloats) {
  FloatComparison comparison;
  std::mt19937 bitsGenerator(7);
  for (int i = 0; i < 2000000; ++i) {
    // Random bits spread the values evenly over the exponents, and about one pattern in 256 is an
    // infinity or NaN, which is skipped.
    const float value = FloatOfBits(static_cast<std::uint32_t>(bitsGenerator()));
    if (std::isfinite(value)) comparison.Check(value);
  }
  // The coordinates of point files: Bohr radii times a scale near 0.2.
  std::mt19937 coordinateGenerator(8);
  std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
  for (int i = 0; i < 2000000; ++i) comparison.Check(coordinate(coordinateGenerator));
}


TEST(ReadDouble, ReadsWhatFromCharsReadsAndStopsWhereItStops) {
  // These include numbers with an incomplete exponent, where reading must stop before the e, and
  // values on both sides of the underflow limit: 2.4e-324 is less than half the smallest
  // subnormal, 2.5e-324 more.
  const char* const texts[] = {
      "0.5", "-0.5", "5.", ".5", "-.5e1", "1e", "1.5e+", "1e-3", "1E+300", "00012", "1_", "2s",
      "1e-400", "1e-310", "2.4e-324", "2.5e-324", "1e400", "1.7976931348623159e308", "-0",
      "inf", "-inf", "INFINITY", "infinit", "nan", "nan(123)", "nan(", "+1", " 1", "0x10", "",
      "-", ".", "e5", "0.70710678118654757", "3.14159265358979323846264338327950288"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const char* const end = text + std::strlen(text);
    // from_chars leaves its output alone on failure, so the -7 must survive in both variables when
    // a text is rejected.
    double ours = -7, library = -7;
    const std::from_chars_result read = ReadDouble(text, end, ours);
    const std::from_chars_result expected = std::from_chars(text, end, library);
    EXPECT_EQ(read.ptr - text, expected.ptr - text);
    EXPECT_EQ(read.ec, expected.ec);
    // A NaN need not have the same bits in both results. Other values are compared bytewise, which
    // also tells -0 from 0.
    if (std::isnan(library)) {
      EXPECT_TRUE(std::isnan(ours));
    } else {
      EXPECT_EQ(std::memcmp(&ours, &library, sizeof ours), 0) << ours << " != " << library;
    }
  }
}

TEST(ReadDouble, ReadsRandomDoublesToTheSameBits) {
  std::mt19937_64 generator(9);
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = generator();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    // The precision counts digits after the point, so the texts have 4, 18 and 26 significant
    // digits; 17 are enough to identify a double.
    for (int precision : {3, 17, 25}) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*e", precision, value);
      // Rounding to four digits can push a value near the maximum out of range. Equal starting
      // values keep such a text from counting as a mismatch when neither reader stores anything.
      double ours = 0, library = 0;
      ReadDouble(text, text + std::strlen(text), ours);
      std::from_chars(text, text + std::strlen(text), library);
      if (std::memcmp(&ours, &library, sizeof ours) != 0 && ++mismatches <= 10)
        ADD_FAILURE() << text;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(RoundToSignificantDigits, MatchesToCharsWithThatPrecision) {
  std::mt19937_64 generator(10);
  std::uniform_real_distribution<double> scale(0.001, 10.0);
  for (int i = 0; i < 100000; ++i) {
    const double value = scale(generator);
    char text[64];
    // Two digits after the point make three significant ones: 2.34567 is written as 2.35e+00, and
    // the double nearest to 2.35 is expected exactly.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 2);
    double expected = 0;
    std::from_chars(text, written.ptr, expected);
    ASSERT_EQ(RoundToSignificantDigits(value, 3), expected) << value;
  }
}

TEST(ShortestDoubleText, IsShortAndReadsBack) {
  EXPECT_EQ(ShortestDoubleText(1e37), "1e+37");
  EXPECT_EQ(ShortestDoubleText(0.22), "0.22");
  // This sum is not the double nearest to 0.3, so the short text 0.3 would read back as a
  // different value.
  EXPECT_EQ(ShortestDoubleText(0.1 + 0.2), "0.30000000000000004");
}

}  // namespace
}  // namespace orbital
