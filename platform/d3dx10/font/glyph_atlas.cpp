// Shelf packing of glyphs into RGBA pages; a glyph larger than a page gets a page of its
// own size.
#include "platform/d3dx10/font/glyph_atlas.h"

#include <algorithm>
#include <bit>

namespace {

// Coverage bitmaps become RGBA texels in square textures that fill left to right in rows, top to
// bottom. Add tries the newest page only, and when Place refuses it makes another through AddPage,
// so earlier pages are not filled any further. Each page carries its own shelf cursor, which Place
// moves on. The views given out in regions belong to the pages and are released with the atlas.
constexpr UINT kPageSize = 256;
constexpr UINT kPadding = 1;  // keeps neighbours apart should a sampler ever filter

std::vector<std::uint32_t> WhiteTexels(int width, int height, const std::uint8_t* coverage) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    // R, G, B, A bytes in memory order: white with the coverage as alpha.
    texels[i] = 0x00FFFFFFu | (std::uint32_t{coverage[i]} << 24);
  }
  return texels;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
  for (Page& page : pages_) {
    SafeRelease(page.view);
    SafeRelease(page.texture);
  }
}

HRESULT GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage, AtlasRegion* region) {
  const UINT w = static_cast<UINT>(width);
  const UINT h = static_cast<UINT>(height);
  UINT x = 0;
  UINT y = 0;
  if (pages_.empty() || !Place(pages_.back(), w, h, &x, &y)) {
    // The larger side plus padding sizes the page, so the Place below fits on its empty first
    // shelf. A 300 x 40 glyph asks for 301 and gets a 512 page.
    const HRESULT result = AddPage(std::max(w, h) + kPadding);
    if (FAILED(result)) return result;
    Place(pages_.back(), w, h, &x, &y);
  }
  const Page& page = pages_.back();
  const std::vector<std::uint32_t> texels = WhiteTexels(width, height, coverage);
  const D3D10_BOX box{x, y, 0, x + w, y + h, 1};
  device_->UpdateSubresource(page.texture, 0, &box, texels.data(), w * 4, 0);
  // Pages can differ in size, so coordinates are scaled by this page's own.
  const float scale = 1.0f / static_cast<float>(page.size);
  *region = AtlasRegion{page.view, x * scale, y * scale, (x + w) * scale, (y + h) * scale};
  return S_OK;
}

// Closes the shelf when the glyph is too wide for the rest of it: at shelfX 250 on a 256 page, a
// width of 10 starts a new shelf below. Padding is left out of the fit test, so a glyph may touch
// the page's edge.
bool GlyphAtlas::Place(Page& page, UINT width, UINT height, UINT* x, UINT* y) {
  if (page.shelfX + width > page.size) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfX + width > page.size || page.shelfY + height > page.size) return false;
  *x = page.shelfX;
  *y = page.shelfY;
  page.shelfX += width + kPadding;
  page.shelfHeight = std::max(page.shelfHeight, height + kPadding);
  return true;
}

HRESULT GlyphAtlas::AddPage(UINT minimumSize) {
  const UINT size = std::max(kPageSize, std::bit_ceil(minimumSize));
  // Zeroed texels keep the padding between glyphs transparent.
  const std::vector<std::uint32_t> clear(static_cast<std::size_t>(size) * size, 0);
  const D3D10_TEXTURE2D_DESC desc{size,
                                  size,
                                  1,
                                  1,
                                  DXGI_FORMAT_R8G8B8A8_UNORM,
                                  {1, 0},
                                  D3D10_USAGE_DEFAULT,
                                  D3D10_BIND_SHADER_RESOURCE,
                                  0,
                                  0};
  const D3D10_SUBRESOURCE_DATA data{clear.data(), size * 4, 0};
  Page page{nullptr, nullptr, size, 0, 0, 0};
  HRESULT result = device_->CreateTexture2D(&desc, &data, &page.texture);
  if (SUCCEEDED(result))
    result = device_->CreateShaderResourceView(page.texture, nullptr, &page.view);
  if (FAILED(result)) {
    SafeRelease(page.texture);
    return result;
  }
  // Only a page with both texture and view is stored, so Add can use the last one unchecked.
  pages_.push_back(page);
  return S_OK;
}
