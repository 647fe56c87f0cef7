// Conversion between the UTF-16 of the viewer's strings and the UTF-8 of Linux.
#include "platform/win32/utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(Utf16, RoundTripsJapaneseAndAstralText) {
  const std::u16string caption = u"ファイルが開けません 🌀";
  const std::string utf8 = Utf16ToUtf8(caption);
  EXPECT_EQ(utf8, "\u30d5\u30a1\u30a4\u30eb\u304c\u958b\u3051\u307e\u305b\u3093 \U0001F300");
  EXPECT_EQ(Utf8ToUtf16(utf8), caption);
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  const std::u16string text = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  EXPECT_EQ(Utf16ToUtf8(text), "a\uFFFDb\uFFFD");
}

// Each byte that is not part of valid UTF-8 becomes an unpaired surrogate of its own,
// shown as U+FFFD and refused as an exact name; the text around it stays.
TEST(Utf16, MalformedUtf8IsShownAsReplacementCharactersAndHasNoExactName) {
  struct Case {
    std::string input;
    std::u16string expected;
    std::string shown;
  };
  const Case cases[] = {
      {"\xFF", u"\xDCFF", "\uFFFD"},                             // never valid
      {"a\xC3", u"a\xDCC3", "a\uFFFD"},                          // truncated two-byte sequence
      {"\xC0\xAF", u"\xDCC0\xDCAF", "\uFFFD\uFFFD"},                // overlong '/'
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", "\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE3\x81x", u"\xDCE3\xDC81x", "\uFFFD\uFFFDx"},  // bad continuation keeps the next character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.input), c.expected) << c.input;
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.input)), c.shown) << c.input;
    EXPECT_EQ(ExactUtf8(Utf8ToUtf16(c.input)), std::nullopt) << c.input;
  }
}

// A name that is U+FFFD itself is valid and exact: it must not be taken for a bad byte.
TEST(Utf16, ValidTextHasAnExactNameEvenWithAReplacementCharacter) {
  for (const std::string name : {"orbital_2s.dat", "軌道 \uFFFD.dat", "\U0001F300/x"})
    EXPECT_EQ(ExactUtf8(Utf8ToUtf16(name)), name);
  EXPECT_EQ(ExactUtf8(u"cut\xD83C"), std::nullopt);  // half of a pair
}

TEST(Utf16, LengthStopsAtTheNul) {
  const WCHAR text[] = u"orbital_2s.dat\0tail";
  EXPECT_EQ(Utf16Length(text), 14u);
}
