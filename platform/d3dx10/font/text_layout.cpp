// Text layout in whole pixels, as GDI places text: the pen starts on the left edge, the
// baseline one ascent below the line's top, and centring rounds towards the left and top.
#include "platform/d3dx10/font/text_layout.h"

#include <algorithm>

#include "platform/d3dx10/font/text_format.h"

namespace {

// Text is decoded to code points, measured into lines, and turned into quads, in that order. The
// measured lines are views into the decoded string, so that string must stay alive and unchanged
// until the quads are made. AppendTextQuads aligns each line by its measured width, so it needs
// the same glyph lookup and line height as MeasureText. Positions stay whole pixels until a quad
// is built.
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// In a single line the breaks take no room and draw nothing.
bool IsLineBreak(char32_t code) { return code == U'\n' || code == U'\r'; }

// Skips the same codes as AppendTextQuads, line breaks and glyphs that cannot be had; if the two
// differed, centred and right-aligned lines would be misplaced.
int LineWidth(std::u32string_view line, const GlyphLookup& glyphs) {
  int width = 0;
  for (char32_t code : line) {
    if (IsLineBreak(code)) continue;
    if (const GlyphInfo* glyph = glyphs(code)) width += glyph->advance;
  }
  return width;
}

int LineLeft(int lineWidth, const RECT& rect, UINT format) {
  // Centring wins if both flags are set. A 31 pixel line in a 100 pixel rectangle starts at 69 / 2
  // = 34; a line wider than the rectangle gets a negative offset and starts left of it.
  if (format & DT_CENTER) return rect.left + (rect.right - rect.left - lineWidth) / 2;
  if (format & DT_RIGHT) return rect.right - lineWidth;
  return rect.left;
}

std::u32string_view WithoutTrailingReturn(std::u32string_view line) {
  if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::u32string DecodeUtf16(const WCHAR* text, std::size_t count) {
  std::u32string codes;
  DecodeUtf16(text, count, &codes);
  return codes;
}

void DecodeUtf16(const WCHAR* text, std::size_t count, std::u32string* codes) {
  codes->clear();
  // Each unit yields at most one code point, so count is enough for the whole loop.
  codes->reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t unit = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the end counts as
    // unpaired. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(text[i + 1])) {
      *codes += 0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
      // The low half has been used up with its partner.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      *codes += U'\uFFFD';
    } else {
      *codes += unit;
    }
  }
}

TextBlock MeasureText(std::u32string_view text, bool singleLine, int lineHeight,
                      const GlyphLookup& glyphs) {
  TextBlock block;
  MeasureText(text, singleLine, lineHeight, glyphs, &block);
  return block;
}

void MeasureText(std::u32string_view text, bool singleLine, int lineHeight,
                 const GlyphLookup& glyphs, TextBlock* block) {
  block->lines.clear();
  block->width = 0;
  const auto addLine = [&](std::u32string_view line) {
    const int width = LineWidth(line, glyphs);
    block->lines.push_back({line, width});
    block->width = std::max(block->width, width);
  };
  if (singleLine) {
    addLine(text);
  } else {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(U'\n', start)) != std::u32string_view::npos;
         start = end + 1) {
      addLine(WithoutTrailingReturn(text.substr(start, end - start)));
    }
    // The rest after the last break is a line even when empty: "a\nb\n" has three lines, and an
    // empty text has one.
    addLine(text.substr(start));
  }
  block->height = static_cast<int>(block->lines.size()) * lineHeight;
}

int BlockTop(const TextBlock& block, const RECT& rect, UINT format) {
  // Vertical centring wins over the bottom flag. A block of 20 in a rectangle from 0 to 50 starts
  // at 15, and one taller than the rectangle starts above it.
  if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - block.height) / 2;
  if (format & DT_BOTTOM) return rect.bottom - block.height;
  return rect.top;
}

// Adds to quads without clearing it, so several texts can be gathered in one vector.
void AppendTextQuads(const TextBlock& block, const RECT& rect, UINT format, int ascent,
                     int lineHeight, D3DXCOLOR color, const GlyphLookup& glyphs,
                     std::vector<SpriteQuad>* quads) {
  int lineTop = BlockTop(block, rect, format);
  for (const TextLine& line : block.lines) {
    int pen = LineLeft(line.width, rect, format);
    const int baseline = lineTop + ascent;
    for (char32_t code : line.text) {
      const GlyphInfo* glyph = IsLineBreak(code) ? nullptr : glyphs(code);
      if (glyph == nullptr) continue;
      // Blanks make no quad, but the pen still advances below.
      if (glyph->width > 0 && glyph->height > 0) {
        const float left = static_cast<float>(pen + glyph->left);
        // The glyph's top counts upwards from the baseline while y runs down: with the baseline at
        // 12 and a top of 9, the quad starts at y = 3.
        const float top = static_cast<float>(baseline - glyph->top);
        SpriteQuad quad{left,
                        top,
                        left + glyph->width,
                        top + glyph->height,
                        glyph->region.u0,
                        glyph->region.v0,
                        glyph->region.u1,
                        glyph->region.v1,
                        color,
                        glyph->region.texture};
        if ((format & DT_NOCLIP) || ClipQuad(&quad, rect)) quads->push_back(quad);
      }
      pen += glyph->advance;
    }
    lineTop += lineHeight;
  }
}

bool ClipQuad(SpriteQuad* quad, const RECT& rect) {
  const float left = std::max(quad->left, static_cast<float>(rect.left));
  const float right = std::min(quad->right, static_cast<float>(rect.right));
  const float top = std::max(quad->top, static_cast<float>(rect.top));
  const float bottom = std::min(quad->bottom, static_cast<float>(rect.bottom));
  // Passing this test also means the quad has a width and height above zero, so the divisions
  // below are sound.
  if (left >= right || top >= bottom) return false;
  const float uPerPixel = (quad->u1 - quad->u0) / (quad->right - quad->left);
  const float vPerPixel = (quad->v1 - quad->v0) / (quad->bottom - quad->top);
  // The quad's old edges are needed until all four coordinates have moved. A quad from x = 10 to
  // 20 with u from 0 to 0.5, cut at 14, gets u0 = 4 * 0.05 = 0.2.
  quad->u0 += (left - quad->left) * uPerPixel;
  quad->u1 -= (quad->right - right) * uPerPixel;
  quad->v0 += (top - quad->top) * vPerPixel;
  quad->v1 -= (quad->bottom - bottom) * vPerPixel;
  *quad = SpriteQuad{left,     top,      right,    bottom,      quad->u0,
                     quad->v0, quad->u1, quad->v1, quad->color, quad->texture};
  return true;
}
