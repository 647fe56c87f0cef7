// Textures that glyph bitmaps are packed into, shelf by shelf, as the font first meets
// each glyph; a new page is added when one is full.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d10/device.h"

struct AtlasRegion {
  ID3D10ShaderResourceView* texture = nullptr;  // owned by the atlas
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
 public:
  // Uses device (borrowed: it must outlive the atlas) to make its pages.
  explicit GlyphAtlas(ID3D10Device* device) : device_(device) {}
  ~GlyphAtlas();

  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Copies a width x height coverage bitmap (top row first) into a page as white texels
  // with the coverage as alpha, and says where it went.
  HRESULT Add(int width, int height, const std::uint8_t* coverage, AtlasRegion* region);

  std::size_t PageCount() const { return pages_.size(); }

 private:
  struct Page {
    ID3D10Texture2D* texture;
    ID3D10ShaderResourceView* view;
    UINT size;
    UINT shelfX, shelfY, shelfHeight;
  };
  static bool Place(Page& page, UINT width, UINT height, UINT* x, UINT* y);
  HRESULT AddPage(UINT minimumSize);

  ID3D10Device* device_;
  std::vector<Page> pages_;
};
