// PointText against the stream extraction it stands in for: every value, bit for bit, and
// where reading stops, over plain tokens, tokens only the stream may convert, text after a
// token the stream takes, long numbers, and many random floats in the forms printf writes;
// and a number longer than any, which fails without being kept whole.
#include "scene/point_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A value read, as its bits: -0 and 0 differ, and so do NaNs of different payloads.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The reads a point file makes, x y z sign again and again, over text; each value as bits.
template <typename ReadFloat, typename ReadSign>
std::vector<std::uint32_t> ReadPattern(std::size_t reads, ReadFloat readFloat, ReadSign readSign) {
  std::vector<std::uint32_t> values;
  float coordinate = 0.5f;  // not zero: a failed read must keep it
  std::int32_t sign = 7;
  for (std::size_t i = 0; i < reads; ++i) {
    if (i % 4 == 3) {
      readSign(sign);
      values.push_back(static_cast<std::uint32_t>(sign));
    } else {
      readFloat(coordinate);
      values.push_back(Bits(coordinate));
    }
  }
  return values;
}

std::istringstream ClassicStream(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  return stream;
}

template <typename Value>
void ExtractKeepingOnFailure(std::istream& stream, Value& value) {
  Value read{};
  if (stream >> read) value = read;
}

std::vector<std::uint32_t> ReadByStream(const std::string& text, std::size_t reads) {
  std::istringstream stream = ClassicStream(text);
  return ReadPattern(
      reads, [&](float& v) { ExtractKeepingOnFailure(stream, v); },
      [&](std::int32_t& v) { ExtractKeepingOnFailure(stream, v); });
}

// What a file descriptor's read gives: the stream's bytes, a block at a time.
PointText::ReadFile ReaderOf(std::istream& stream) {
  return [&stream](char* into, std::size_t room) {
    return static_cast<std::size_t>(stream.rdbuf()->sgetn(into, static_cast<std::streamsize>(room)));
  };
}

std::vector<std::uint32_t> ReadByPointText(const std::string& text, std::size_t reads) {
  std::istringstream stream = ClassicStream(text);
  PointText pointText(ReaderOf(stream));
  return ReadPattern(
      reads, [&](float& v) { pointText.Read(v); }, [&](std::int32_t& v) { pointText.Read(v); });
}

void ExpectSameAsStream(const std::string& text, std::size_t reads) {
  EXPECT_EQ(ReadByPointText(text, reads), ReadByStream(text, reads)) << "text: " << text;
}

TEST(PointText, ReadsEachLineAsTheStreamDoes) {
  const char* const kLines[] = {
      // plain decimals
      "0.26861224 0.6097886 0.3367343 -1\n", "1 2 3 +1", "-0 +0 -0.0 0\n", ".5 5. +.25 -1\n",
      "1e-2 -2.5E+1 7e0 1\r\n", "0.000001234 123456789012345 1e22 1\n",
      "\t 1 \v\f 2 \r 3 \n 1 \n", "00000000000000000001.5 1.50000 0001 -0001\n",
      // exactly or nearly halfway between two floats, and values no double holds exactly
      "16777217 16777219 1.60561865568161 1\n", "0.0308123966678977 3.44313968980714e-06 0.1 1\n",
      // more digits, or a larger power of ten, than the quick conversion takes
      "1.0000000000000000000001 3.4028235677973366e38 1e30 1\n", "0.315211400389671326 1 1 1\n",
      "1e-30 1e-45 7.1e-39 1\n",
      // 16 digits a hair off halfway between two floats, whose nearest double is halfway
      "900.7200012207031 900.7204284667969 1 1\n",
      "1e39 1e-50 1e999 1\n", "1234567890123456 0.12345678901234567 1e-23 1\n",
      // tokens the stream reads its own way
      "1.5abc 2 3 1\n", "abc 2 3 1\n", "1 2 3 1.0 4 5 6\n", "1e 2 3 1\n", "1e+ 2 3 1\n",
      "--1 2 3 1\n", ". 2 3 1\n", "+ 2 3 1\n", "0x1p3 2 3 1\n", "inf nan 3 1\n", "1,5 2 3 1\n",
      "1 2 3 2147483648\n", "1 2 3 -2147483649\n", "1 2 3 99999999999\n", "1 2 3 -2147483648\n",
      "1 2 3 1e0\n", "1 2 3 0x10\n", "1e0005 2 3 1\n", "1 2 3", "1 2", "", "   \n\n",
  };
  for (const char* line : kLines) {
    const std::string text = std::string(line) + "\n4.5 6.25 -7 -1\n8 9 10 1";
    ExpectSameAsStream(text, 16);
  }
}

TEST(PointText, ReadsManyRandomFloatsAsTheStreamDoes) {
  // Long enough to cross many of the blocks taken from the file, so tokens straddle them.
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const char* const kFormats[] = {"%.9g", "%.8g", "%.7g", "%.6g", "%.3g", "%.17g",
                                  "%.12e", "%f", "%.15g", "%.16g"};
  std::string text;
  char token[64];
  std::size_t reads = 0;
  for (; reads < 40000; ++reads) {
    if (reads % 4 == 3) {
      std::snprintf(token, sizeof token, "%d\n", static_cast<int>(random() % 3) - 1);
    } else {
      const double value = unit(random) * std::pow(10.0, exponent(random));
      std::snprintf(token, sizeof token, kFormats[random() % std::size(kFormats)], value);
      std::strcat(token, " ");
    }
    text += token;
  }
  EXPECT_EQ(ReadByPointText(text, reads), ReadByStream(text, reads));
}

// Numbers padded to nearly the longest read, and long tokens whose number ends early.
TEST(PointText, ReadsLongNumbersAsTheStreamDoes) {
  const std::size_t padding = PointText::kLongestNumber - 8;
  const std::string zeros(padding, '0');
  const std::string tokens[] = {zeros + "1.5", "1." + zeros + "5", "1" + zeros.substr(0, 40),
                                "-" + zeros + "25e-1", "1.5" + std::string(3 * padding, 'x'),
                                "7" + std::string(3 * padding, '.')};
  for (const std::string& token : tokens) {
    SCOPED_TRACE(token.substr(0, 48));
    ExpectSameAsStream("1 2 " + token + " 1\n4 5 6 -1\n", 12);
  }
}

// A number longer than any is a token that is no number: that read and every later one
// fail, as the stream's do after "x".
TEST(PointText, ANumberLongerThanAnyFailsAsATokenThatIsNoNumber) {
  const std::string tooLong = "1." + std::string(PointText::kLongestNumber, '0') + "1";
  for (const std::string& token : {tooLong, std::string(PointText::kLongestNumber + 1, '5')}) {
    EXPECT_EQ(ReadByPointText("1 2 " + token + " 1\n4 5 6 -1\n", 12),
              ReadByStream("1 2 x 1\n4 5 6 -1\n", 12));
  }
}

// A file of one endless token is read no further than the longest number.
TEST(PointText, AnEndlessTokenIsNotKeptWhole) {
  constexpr std::size_t kOffered = std::size_t{64} << 20;
  std::size_t handedOut = 0;
  PointText text([&](char* into, std::size_t room) {
    const std::size_t given = std::min(room, kOffered - handedOut);
    std::memset(into, '1', given);
    handedOut += given;
    return given;
  });
  float value = 0.5f;
  for (int i = 0; i < 4; ++i) text.Read(value);
  EXPECT_EQ(value, 0.5f);
  EXPECT_LT(handedOut, std::size_t{1} << 20);
}

TEST(PointText, ReadsTheShippedMediaAsTheStreamDoes) {
  for (const auto& entry : std::filesystem::directory_iterator(ORBITAL_MEDIA_DIR)) {
    if (entry.path().extension() != ".dat") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(ReadByPointText(text, 40000), ReadByStream(text, 40000));
  }
}

}  // namespace
