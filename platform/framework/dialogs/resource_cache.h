// CDXUTResourceCache: device objects shared by description, so that asking twice for the
// same font gives the same object; DXUTGetGlobalResourceCache() is the framework's one.
#pragma once

#include <string>
#include <vector>

#include "platform/d3dx10/font/font.h"

class CDXUTResourceCache {
 public:
  CDXUTResourceCache() = default;
  ~CDXUTResourceCache();

  CDXUTResourceCache(const CDXUTResourceCache&) = delete;
  CDXUTResourceCache& operator=(const CDXUTResourceCache&) = delete;

  // As D3DX10CreateFontW, but a font of the same device and description made before is
  // handed out again; *font holds a reference of the caller's either way.
  HRESULT CreateFont(ID3D10Device* device, INT height, UINT width, UINT weight, UINT mipLevels,
                     BOOL italic, UINT charSet, UINT outputPrecision, UINT quality,
                     UINT pitchAndFamily, LPCWSTR faceName, ID3DX10Font** font);

  // The device is going: releases every object the cache holds.
  HRESULT OnDestroyDevice();

  // How many objects the cache holds.
  std::size_t Size() const { return fonts_.size(); }

 private:
  struct FontEntry {
    ID3D10Device* device;
    INT height;
    UINT width, weight, mipLevels;
    BOOL italic;
    UINT charSet, outputPrecision, quality, pitchAndFamily;
    std::u16string faceName;
    ID3DX10Font* font;

    bool SameDescription(const FontEntry& other) const;
  };
  std::vector<FontEntry> fonts_;
};

CDXUTResourceCache& DXUTGetGlobalResourceCache();
