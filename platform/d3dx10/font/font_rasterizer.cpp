// FreeType rasterisation: Windows-style sizes (cell or em height, average width) become
// FreeType size requests; bold and italic are synthesised when the face lacks them.
#include "platform/d3dx10/font/font_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Opens one face with FreeType, sizes it and turns code points into coverage bytes. Create hands
// out a rasteriser only after ApplySize has succeeded, since Rasterize depends on the size set on
// the face and callers on the line metrics. The FreeType handles sit in one owning struct, so an
// early return closes whatever was opened. Rasterize loads, styles and renders in the face's
// single glyph slot, then copies the result out.
constexpr INT kDefaultHeight = 16;

// Rounds 26.6 fixed point (64 units to a pixel) to the nearest pixel, halves upward: 95 gives 1,
// and 96, which is 1.5 pixels, gives 2.
int RoundFromFixed26(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

void ReportFreeTypeError(const char* step, const std::string& file, FT_Error error) {
  // FreeType returns null here when it was built without error texts; the message then carries the
  // number alone.
  const char* text = FT_Error_String(error);
  std::fprintf(stderr, "D3DX10CreateFontW: FreeType %s failed for %s: error %d%s%s\n", step,
               file.c_str(), error, text != nullptr ? ", " : "", text != nullptr ? text : "");
}

void CopyCoverage(const FT_Bitmap& bitmap, GlyphBitmap* out) {
  out->width = static_cast<int>(bitmap.width);
  out->height = static_cast<int>(bitmap.rows);
  out->coverage.assign(static_cast<std::size_t>(out->width) * out->height, 0);
  const int pitch = std::abs(bitmap.pitch);
  for (int y = 0; y < out->height; ++y) {
    // A negative pitch means that rows are stored bottom first, so of 3 rows the top one is read
    // from stored row 2.
    const int sourceRow = bitmap.pitch >= 0 ? y : out->height - 1 - y;
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * pitch;
    std::uint8_t* target = out->coverage.data() + static_cast<std::size_t>(y) * out->width;
    for (int x = 0; x < out->width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Monochrome rows pack eight pixels to a byte, leftmost in the high bit: x = 10 reads byte
        // 1 with mask 0x20.
        target[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
      } else {
        target[x] = row[x];
      }
    }
  }
}

}  // namespace

struct FontRasterizer::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // The face goes first because it belongs to the library. Either handle is null if opening
  // stopped before it.
  ~FreeType() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontRasterizer::FontRasterizer(std::unique_ptr<FreeType> freeType, const FontFaceMatch& face,
                               const FontRasterSize& size)
    : freeType_(std::move(freeType)), face_(face), size_(size) {}

// Defined here, where FreeType is a complete type, as unique_ptr needs in order to delete it.
FontRasterizer::~FontRasterizer() = default;

HRESULT FontRasterizer::Create(const FontFaceMatch& face, const FontRasterSize& size,
                               std::unique_ptr<FontRasterizer>* rasterizer) {
  auto freeType = std::make_unique<FreeType>();
  FT_Error error = FT_Init_FreeType(&freeType->library);
  if (error == 0)
    error = FT_New_Face(freeType->library, face.file.c_str(), face.faceIndex, &freeType->face);
  if (error != 0) {
    ReportFreeTypeError("opening the face", face.file, error);
    return E_FAIL;
  }
  std::unique_ptr<FontRasterizer> created(new FontRasterizer(std::move(freeType), face, size));
  const HRESULT result = created->ApplySize();
  if (FAILED(result)) return result;
  *rasterizer = std::move(created);
  return S_OK;
}

// A positive height is the cell (ascent plus descent), as GDI reads it; a width scales
// the em horizontally so that the face's average character has that width.
HRESULT FontRasterizer::ApplySize() {
  FT_Face face = freeType_->face;
  const INT height = size_.height == 0 ? kDefaultHeight : size_.height;
  // The sign picks only the kind of request; the size is the absolute height in 26.6 units, so 16
  // and -16 both ask for 1024. A zero width scales the face equally both ways.
  FT_Size_RequestRec request{height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL,
                             0, static_cast<FT_Long>(std::abs(height)) << 6, 0, 0};
  FT_Error error = FT_Request_Size(face, &request);
  if (error == 0 && size_.width != 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double averageUnits = os2 != nullptr && os2->xAvgCharWidth > 0
                                    ? os2->xAvgCharWidth
                                    : face->max_advance_width / 2.0;
    // For a width of 8, an em of 2048 units and an average of 1024, the em becomes 16 pixels wide,
    // requested as 1024. The height passed with it is the em height that the first request
    // produced, so the vertical scale stays as it was.
    const double emWidth = size_.width * static_cast<double>(face->units_per_EM) / averageUnits;
    FT_Size_RequestRec scaled{FT_SIZE_REQUEST_TYPE_NOMINAL, std::lround(emWidth * 64),
                              FT_MulFix(face->units_per_EM, face->size->metrics.y_scale), 0, 0};
    error = FT_Request_Size(face, &scaled);
  }
  if (error != 0) {
    ReportFreeTypeError("setting the size", face_.file, error);
    return E_FAIL;
  }
  // The face's own ascent and descent scaled without FreeType's outward rounding, so that
  // a cell of N pixels holds N rows as in GDI.
  const FT_Fixed scale = face->size->metrics.y_scale;
  ascent_ = RoundFromFixed26(FT_MulFix(face->ascender, scale));
  // A cell height is used as given. For an em height the descent is added, negated because
  // FreeType counts it as negative below the baseline.
  lineHeight_ =
      height > 0 ? height : ascent_ + RoundFromFixed26(FT_MulFix(-face->descender, scale));
  return S_OK;
}

bool FontRasterizer::Rasterize(char32_t code, GlyphBitmap* bitmap) {
  FT_Face face = freeType_->face;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  const FT_Int32 target = size_.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target);
  if (error == 0) {
    // Both styles reshape the loaded outline, so they must come before rendering. Emboldening can
    // also widen the advance, which is read from the slot afterwards.
    if (face_.synthesizeBold) FT_GlyphSlot_Embolden(face->glyph);
    if (face_.synthesizeItalic) FT_GlyphSlot_Oblique(face->glyph);
    error = FT_Render_Glyph(face->glyph,
                            size_.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
  }
  if (error != 0) {
    ReportFreeTypeError("rendering a glyph", face_.file, error);
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  // The slot is reused by the next load, so the pixels are copied out now.
  CopyCoverage(slot->bitmap, bitmap);
  bitmap->left = slot->bitmap_left;
  bitmap->top = slot->bitmap_top;
  bitmap->advance = RoundFromFixed26(slot->advance.x);
  return true;
}
