// FreeType on one matched face at one size: the font's line metrics and each glyph as an
// 8-bit coverage bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx10/font/font_face_match.h"

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                        // from the pen to the bitmap's left edge, pixels
  int top = 0;                         // from the baseline up to the bitmap's top edge, pixels
  int advance = 0;                     // pen movement, pixels
  std::vector<std::uint8_t> coverage;  // width x height, top row first
};

struct FontRasterSize {
  INT height;  // > 0 cell height, < 0 em height, in pixels
  UINT width;  // 0, or the average character width in pixels
  bool monochrome;
};

class FontRasterizer {
 public:
  // Opens the face and sets its size. E_FAIL (said on stderr) when FreeType fails.
  static HRESULT Create(const FontFaceMatch& face, const FontRasterSize& size,
                        std::unique_ptr<FontRasterizer>* rasterizer);
  ~FontRasterizer();

  FontRasterizer(const FontRasterizer&) = delete;
  FontRasterizer& operator=(const FontRasterizer&) = delete;

  // Pixels from the top of a line to the baseline, and from one line's top to the next.
  int Ascent() const { return ascent_; }
  int LineHeight() const { return lineHeight_; }

  // The glyph of a code point (the face's missing-glyph box when it has none). False
  // when FreeType cannot load or render it.
  bool Rasterize(char32_t code, GlyphBitmap* bitmap);

 private:
  struct FreeType;
  explicit FontRasterizer(std::unique_ptr<FreeType> freeType, const FontFaceMatch& face,
                          const FontRasterSize& size);
  HRESULT ApplySize();

  std::unique_ptr<FreeType> freeType_;
  FontFaceMatch face_;
  FontRasterSize size_;
  int ascent_ = 0;
  int lineHeight_ = 0;
};
