// Text layout with made-up glyph metrics: line breaking, alignment in a rectangle, and
// clipping of glyph quads with their texture coordinates.
#include "platform/d3dx10/font/text_layout.h"

#include <gtest/gtest.h>

#include "platform/d3dx10/font/text_format.h"

namespace {

// Every glyph is 8 wide with an advance of 10 and stands 10 above the baseline; a blank
// has no pixels.
const GlyphInfo kLetter{0, 10, 8, 10, 10, {nullptr, 0, 0, 1, 1}};
const GlyphInfo kBlank{0, 0, 0, 0, 10, {}};
const GlyphLookup kGlyphs = [](char32_t code) { return code == U' ' ? &kBlank : &kLetter; };
constexpr int kLineHeight = 16;
constexpr int kAscent = 12;

std::vector<SpriteQuad> Lay(std::u32string_view text, RECT rect, UINT format) {
  const TextBlock block = MeasureText(text, (format & DT_SINGLELINE) != 0, kLineHeight, kGlyphs);
  std::vector<SpriteQuad> quads;
  AppendTextQuads(block, rect, format, kAscent, kLineHeight, {1, 1, 1, 1}, kGlyphs, &quads);
  return quads;
}

TEST(TextLayout, DecodesSurrogatePairsAndReplacesLoneHalves) {
  const char16_t text[] = {u'a', 0xD83D, 0xDE00, 0xDC00, u'b', 0xD800};
  EXPECT_EQ(DecodeUtf16(text, 6), (std::u32string{U'a', 0x1F600, 0xFFFD, U'b', 0xFFFD}));
}

TEST(TextLayout, BreaksLinesAtNewlinesUnlessSingleLine) {
  const TextBlock block = MeasureText(U"ab\r\ncde", false, kLineHeight, kGlyphs);
  ASSERT_EQ(block.lines.size(), 2u);
  EXPECT_EQ(block.lines[0].width, 20);
  EXPECT_EQ(block.lines[1].width, 30);
  EXPECT_EQ(block.width, 30);
  EXPECT_EQ(block.height, 2 * kLineHeight);

  const TextBlock single = MeasureText(U"ab\r\ncde", true, kLineHeight, kGlyphs);
  ASSERT_EQ(single.lines.size(), 1u);
  EXPECT_EQ(single.width, 50) << "breaks take no room in a single line";
}

struct Placement {
  UINT format;
  float left;  // of the first glyph
  float top;
};

TEST(TextLayout, PlacesTheBlockAsTheFormatSays) {
  // "abc" is 30 wide and one line of 16 high, in a 100 x 40 rectangle at (10, 20); the
  // glyph's top is the baseline (ascent 12 below the line's top) less 10.
  const RECT rect{10, 20, 110, 60};
  const Placement cases[] = {
      {DT_LEFT | DT_TOP, 10, 22},    {DT_CENTER, 10 + 35, 22},     {DT_RIGHT, 110 - 30, 22},
      {DT_VCENTER, 10, 20 + 12 + 2}, {DT_BOTTOM, 10, 60 - 16 + 2}, {DT_CENTER | DT_VCENTER, 45, 34},
  };
  for (const Placement& c : cases) {
    const auto quads = Lay(U"abc", rect, c.format);
    ASSERT_EQ(quads.size(), 3u) << c.format;
    EXPECT_EQ(quads[0].left, c.left) << "format " << c.format;
    EXPECT_EQ(quads[0].top, c.top) << "format " << c.format;
    EXPECT_EQ(quads[1].left - quads[0].left, 10) << "advance";
  }
}

TEST(TextLayout, BlanksAdvanceWithoutQuads) {
  const auto quads = Lay(U"a b", RECT{0, 0, 100, 20}, DT_LEFT);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].left, 20);
}

TEST(TextLayout, GlyphsOutsideTheRectangleAreCutUnlessNoClip) {
  const RECT narrow{0, 0, 25, 20};
  const auto clipped = Lay(U"abcd", narrow, DT_LEFT);
  ASSERT_EQ(clipped.size(), 3u) << "the fourth glyph starts at 30, past the right edge";
  EXPECT_EQ(clipped[2].right, 25);
  EXPECT_FLOAT_EQ(clipped[2].u1, 5.0f / 8.0f) << "texture coordinates follow the cut";
  EXPECT_EQ(Lay(U"abcd", narrow, DT_LEFT | DT_NOCLIP).size(), 4u);
}

TEST(TextLayout, ClipQuadCutsEachEdgeAndDropsWhatIsOutside) {
  SpriteQuad quad{0, 0, 10, 20, 0, 0, 1, 1, {1, 1, 1, 1}, nullptr};
  ASSERT_TRUE(ClipQuad(&quad, RECT{2, 5, 8, 15}));
  EXPECT_EQ(quad.left, 2);
  EXPECT_EQ(quad.right, 8);
  EXPECT_EQ(quad.top, 5);
  EXPECT_EQ(quad.bottom, 15);
  EXPECT_FLOAT_EQ(quad.u0, 0.2f);
  EXPECT_FLOAT_EQ(quad.u1, 0.8f);
  EXPECT_FLOAT_EQ(quad.v0, 0.25f);
  EXPECT_FLOAT_EQ(quad.v1, 0.75f);

  SpriteQuad outside{0, 0, 10, 10, 0, 0, 1, 1, {1, 1, 1, 1}, nullptr};
  EXPECT_FALSE(ClipQuad(&outside, RECT{10, 0, 20, 10})) << "touching the edge is outside";
}

}  // namespace
