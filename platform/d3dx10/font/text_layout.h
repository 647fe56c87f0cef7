// Laying text out: UTF-16 to code points, lines and their widths, the block's place in a
// rectangle as DrawTextW's format says, and one sprite quad per visible glyph.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3dx10/font/glyph_atlas.h"
#include "platform/d3dx10/font/sprite.h"

struct GlyphInfo {
  int left = 0;   // bitmap's left edge from the pen
  int top = 0;    // bitmap's top edge above the baseline
  int width = 0;  // 0 for glyphs that draw nothing (blanks)
  int height = 0;
  int advance = 0;
  AtlasRegion region;
};

// The glyph of a code point, or null when it cannot be had (it then takes no room).
using GlyphLookup = std::function<const GlyphInfo*(char32_t)>;

struct TextLine {
  std::u32string_view text;
  int width;
};

struct TextBlock {
  std::vector<TextLine> lines;
  int width = 0;   // of the widest line
  int height = 0;  // lines times the line height
};

// Unpaired surrogates become U+FFFD.
std::u32string DecodeUtf16(const WCHAR* text, std::size_t count);
// The same into *codes, whose storage is reused: no allocation once it is large enough.
void DecodeUtf16(const WCHAR* text, std::size_t count, std::u32string* codes);

// Breaks at '\n' (dropping a '\r' before it) unless singleLine, where line breaks are
// left out of the text. The block refers into text.
TextBlock MeasureText(std::u32string_view text, bool singleLine, int lineHeight,
                      const GlyphLookup& glyphs);
// The same into *block, whose storage is reused.
void MeasureText(std::u32string_view text, bool singleLine, int lineHeight,
                 const GlyphLookup& glyphs, TextBlock* block);

// Top-left corner of the block in rect for the vertical flags of format.
int BlockTop(const TextBlock& block, const RECT& rect, UINT format);

// Appends a quad for each glyph with pixels; lines are placed in rect by the horizontal
// flags of format and the block by BlockTop. Without DT_NOCLIP quads are cut at rect.
void AppendTextQuads(const TextBlock& block, const RECT& rect, UINT format, int ascent,
                     int lineHeight, D3DXCOLOR color, const GlyphLookup& glyphs,
                     std::vector<SpriteQuad>* quads);

// Cuts a quad to rect, moving its texture coordinates with its edges. False when nothing
// of it is left.
bool ClipQuad(SpriteQuad* quad, const RECT& rect);
