// ID3DX10Font: glyphs are rasterised on first use into the device's atlas and cached by
// code point; DrawTextW lays the text out and hands one quad per glyph to a sprite batch.
#include "platform/d3dx10/font/font.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>

#include "platform/d3d10/ref_counted.h"
#include "platform/d3dx10/font/font_face_match.h"
#include "platform/d3dx10/font/font_rasterizer.h"
#include "platform/d3dx10/font/glyph_atlas.h"
#include "platform/d3dx10/font/per_device.h"
#include "platform/d3dx10/font/text_layout.h"
#include "platform/win32/utf16.h"

namespace {

// Creates fonts and draws their text. D3DX10CreateFontW matches a face, opens a rasteriser on it
// and wraps it in a Font, which holds a reference to its device. A DrawTextW call decodes,
// measures, builds quads and passes them to Draw; measuring and quad building share one glyph
// lookup, so both work from the same cached metrics. The working buffers belong to the font, so
// each call overwrites what the last one left there.
constexpr UINT kSupportedFormat =
    DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_CALCRECT;

PerDevice<GlyphAtlas> atlases;

std::shared_ptr<GlyphAtlas> AtlasOf(ID3D10Device* device) {
  return atlases.Get(device, [device] { return std::make_shared<GlyphAtlas>(device); });
}

class Font final : public RefCounted<ID3DX10Font> {
 public:
  Font(ID3D10Device* device, std::unique_ptr<FontRasterizer> rasterizer)
      : device_(device), rasterizer_(std::move(rasterizer)), atlas_(AtlasOf(device)) {
    device_->AddRef();
  }

  INT DrawTextW(ID3DX10Sprite* sprite, LPCWSTR text, INT count, RECT* rect, UINT format,
                D3DXCOLOR color) override;
  HRESULT GetDevice(ID3D10Device** device) override;

 private:
  ~Font() override;
  const GlyphInfo* Glyph(char32_t code);
  std::optional<GlyphInfo> MakeGlyph(char32_t code);
  HRESULT Draw(ID3DX10Sprite* sprite, const std::vector<SpriteQuad>& quads);

  ID3D10Device* device_;
  std::unique_ptr<FontRasterizer> rasterizer_;
  std::shared_ptr<GlyphAtlas> atlas_;  // shared with the device's other fonts
  // A failed glyph is remembered as empty so that it is not tried (and reported) again.
  std::unordered_map<char32_t, std::optional<GlyphInfo>> glyphs_;
  // Made by Draw the first time text comes without a sprite, then kept for later calls.
  ID3DX10Sprite* ownSprite_ = nullptr;
  // Working storage of DrawTextW, kept so that drawing the same texts every frame
  // allocates nothing.
  std::u32string codes_;
  TextBlock block_;
  std::vector<SpriteQuad> quads_;
};

// The sprite and the atlas go before the device reference, which may be the last one. The explicit
// reset matters because members are otherwise destroyed after this body, and so after the Release.
Font::~Font() {
  SafeRelease(ownSprite_);
  atlas_.reset();
  device_->Release();
}

INT Font::DrawTextW(ID3DX10Sprite* sprite, LPCWSTR text, INT count, RECT* rect, UINT format,
                    D3DXCOLOR color) {
  if (text == nullptr || rect == nullptr || count < -1) {
    std::fprintf(stderr, "ID3DX10Font::DrawTextW: null text or rectangle, or a bad count\n");
    return 0;
  }
  // One unknown bit fails the whole call instead of being ignored.
  if ((format & ~kSupportedFormat) != 0) {
    std::fprintf(stderr, "ID3DX10Font::DrawTextW: unsupported format flags 0x%x\n",
                 format & ~kSupportedFormat);
    return 0;
  }
  const std::size_t length = count == -1 ? Utf16Length(text) : static_cast<std::size_t>(count);
  DecodeUtf16(text, length, &codes_);
  const GlyphLookup glyphs = [this](char32_t code) { return Glyph(code); };
  const int lineHeight = rasterizer_->LineHeight();
  MeasureText(codes_, (format & DT_SINGLELINE) != 0, lineHeight, glyphs, &block_);
  // Leaves before any sprite is touched, so the sprite argument plays no part here. The rectangle
  // keeps its left and top: with left 10 and a block 50 wide, right becomes 60.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + block_.width;
    rect->bottom = rect->top + block_.height;
    return block_.height;
  }
  quads_.clear();
  AppendTextQuads(block_, *rect, format, rasterizer_->Ascent(), lineHeight, color, glyphs, &quads_);
  return SUCCEEDED(Draw(sprite, quads_)) ? block_.height : 0;
}

HRESULT Font::GetDevice(ID3D10Device** device) {
  if (device == nullptr) return E_POINTER;
  device_->AddRef();
  *device = device_;
  return S_OK;
}

// The pointer refers to the entry inside the map. An unordered_map keeps its elements in place
// when it grows and nothing here erases them, so the pointer stays valid while the font lives.
// Null means that the glyph failed, now or on an earlier try.
const GlyphInfo* Font::Glyph(char32_t code) {
  auto found = glyphs_.find(code);
  if (found == glyphs_.end()) found = glyphs_.emplace(code, MakeGlyph(code)).first;
  return found->second ? &*found->second : nullptr;
}

std::optional<GlyphInfo> Font::MakeGlyph(char32_t code) {
  GlyphBitmap bitmap;
  if (!rasterizer_->Rasterize(code, &bitmap)) return std::nullopt;
  GlyphInfo glyph{bitmap.left, bitmap.top, bitmap.width, bitmap.height, bitmap.advance, {}};
  // A glyph without pixels, such as a space, takes no room in the atlas: its region stays empty
  // and its advance still moves the pen.
  if (glyph.width > 0 && glyph.height > 0 &&
      FAILED(atlas_->Add(bitmap.width, bitmap.height, bitmap.coverage.data(), &glyph.region))) {
    std::fprintf(stderr, "ID3DX10Font: no room for a glyph in the atlas\n");
    return std::nullopt;
  }
  return glyph;
}

// With a caller's sprite the quads join its batch, and beginning and ending that batch stay with
// the caller. Otherwise the font opens and closes a batch of its own around them.
HRESULT Font::Draw(ID3DX10Sprite* sprite, const std::vector<SpriteQuad>& quads) {
  const auto count = static_cast<UINT>(quads.size());
  if (sprite != nullptr) {
    const HRESULT result = sprite->DrawSpritesBuffered(quads.data(), count);
    if (FAILED(result))
      std::fprintf(stderr, "ID3DX10Font::DrawTextW: the sprite batch refused the text\n");
    return result;
  }
  HRESULT result = ownSprite_ != nullptr ? S_OK : D3DX10CreateSprite(device_, 0, &ownSprite_);
  if (SUCCEEDED(result)) result = ownSprite_->Begin(D3DX10_SPRITE_SAVE_STATE);
  if (FAILED(result)) return result;
  result = ownSprite_->DrawSpritesBuffered(quads.data(), count);
  // End runs even when the quads were refused, because Begin succeeded and the batch must be
  // closed. The earlier error is the one reported.
  const HRESULT ended = ownSprite_->End();
  return FAILED(result) ? result : ended;
}

}  // namespace

HRESULT D3DX10CreateFontW(ID3D10Device* device, INT height, UINT width, UINT weight,
                          UINT /*mipLevels*/, BOOL italic, UINT /*charSet*/,
                          UINT /*outputPrecision*/, UINT quality, UINT pitchAndFamily,
                          LPCWSTR faceName, ID3DX10Font** font) {
  // The out pointer is checked before it is written, then cleared, so that each later failure
  // leaves the caller with null.
  if (font == nullptr) return E_INVALIDARG;
  *font = nullptr;
  if (device == nullptr || faceName == nullptr) return E_INVALIDARG;
  const FontFaceRequest request{Utf16ToUtf8(faceName), weight, italic != FALSE, pitchAndFamily};
  FontFaceMatch match;
  HRESULT result = MatchFontFace(request, &match);
  if (FAILED(result)) return result;
  std::unique_ptr<FontRasterizer> rasterizer;
  const FontRasterSize size{height, width, quality == NONANTIALIASED_QUALITY};
  result = FontRasterizer::Create(match, size, &rasterizer);
  if (FAILED(result)) return result;
  // The nothrow form turns a failed allocation of the object into a null pointer, and so into an
  // HRESULT.
  auto* created = new (std::nothrow) Font(device, std::move(rasterizer));
  if (created == nullptr) return E_OUTOFMEMORY;
  *font = created;
  return S_OK;
}
