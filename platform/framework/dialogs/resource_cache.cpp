// The shared cache: fonts kept by device and description until the device goes.
#include "platform/framework/dialogs/resource_cache.h"

#include <new>

// Shares fonts by comparing the device and the full description, face name included, while the
// font pointer itself takes no part. CreateFont searches the entries in order and calls D3DX10
// only when none matches. Each entry owns one reference, and each successful call gives the caller
// another, so the two sides release independently. OnDestroyDevice gives up the cache's references
// for all entries, whichever device they belong to.
bool CDXUTResourceCache::FontEntry::SameDescription(const FontEntry& other) const {
  return device == other.device && height == other.height && width == other.width &&
         weight == other.weight && mipLevels == other.mipLevels && italic == other.italic &&
         charSet == other.charSet && outputPrecision == other.outputPrecision &&
         quality == other.quality && pitchAndFamily == other.pitchAndFamily &&
         faceName == other.faceName;
}

CDXUTResourceCache::~CDXUTResourceCache() { OnDestroyDevice(); }

HRESULT CDXUTResourceCache::CreateFont(ID3D10Device* device, INT height, UINT width, UINT weight,
                                       UINT mipLevels, BOOL italic, UINT charSet,
                                       UINT outputPrecision, UINT quality, UINT pitchAndFamily,
                                       LPCWSTR faceName, ID3DX10Font** font) {
  if (font == nullptr || faceName == nullptr) return E_INVALIDARG;
  *font = nullptr;
  // The font member starts null and is filled in by D3DX10CreateFontW below if no entry matches.
  FontEntry wanted{device,  height,          width,   weight,         mipLevels, italic,
                   charSet, outputPrecision, quality, pitchAndFamily, faceName,  nullptr};
  for (const FontEntry& entry : fonts_) {
    if (entry.SameDescription(wanted)) {
      entry.font->AddRef();
      *font = entry.font;
      return S_OK;
    }
  }
  const HRESULT result =
      D3DX10CreateFontW(device, height, width, weight, mipLevels, italic, charSet, outputPrecision,
                        quality, pitchAndFamily, faceName, &wanted.font);
  // Nothing has been stored yet, so a failure leaves the cache unchanged and the caller's pointer
  // null.
  if (FAILED(result)) return result;
  // The entry takes over the reference that creation returned; the AddRef after it is the caller's
  // own.
  fonts_.push_back(wanted);
  wanted.font->AddRef();
  *font = wanted.font;
  return S_OK;
}

HRESULT CDXUTResourceCache::OnDestroyDevice() {
  // A font that a caller still holds lives on until that caller releases it.
  for (FontEntry& entry : fonts_) SafeRelease(entry.font);
  fonts_.clear();
  return S_OK;
}

// Never destroyed: the framework's shutdown, which runs during process exit, may still
// tell it that the device is going.
CDXUTResourceCache& DXUTGetGlobalResourceCache() {
  static CDXUTResourceCache* const cache = new CDXUTResourceCache;
  return *cache;
}
