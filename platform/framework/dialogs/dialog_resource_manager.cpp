// The dialogs' shared resources: two fonts (from the shared resource cache) and one sprite
// per device, the back buffer's size per swap chain, and the focus and dialog lists.
#include "platform/framework/dialogs/dialog_resource_manager.h"

#include <algorithm>

#include "platform/framework/dialogs/dialog.h"
#include "platform/framework/dialogs/resource_cache.h"

namespace {

// Keeps what the dialogs share: device objects, back buffer size, keyboard focus and two lists of
// borrowed dialog pointers. OnD3D10CreateDevice gets the fonts and the sprite, and
// OnD3D10ResizedSwapChain must follow before CanDraw turns true. OnD3D10DestroyDevice undoes both
// steps but leaves the lists and the focus alone, so they outlast a change of device.
constexpr UINT kSpriteBatchSize = 512;

HRESULT CreateDialogFont(ID3D10Device* device, LPCWSTR face, ID3DX10Font** font) {
  return DXUTGetGlobalResourceCache().CreateFont(
      device, CDXUTDialogResourceManager::kFontHeight, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET,
      OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face, font);
}

void Remove(std::vector<CDXUTDialog*>& dialogs, CDXUTDialog* dialog) {
  // Keeps the order of the remaining dialogs, and with it the order of the focus cycle; a dialog
  // not in the list changes nothing.
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
}

}  // namespace

CDXUTDialogResourceManager::~CDXUTDialogResourceManager() {
  OnD3D10DestroyDevice();
  for (CDXUTDialog* dialog : attached_) dialog->DetachFromManager();
}

HRESULT CDXUTDialogResourceManager::OnD3D10CreateDevice(ID3D10Device* device) {
  // Comes before the null check, so a second call drops the earlier device's objects and a null
  // device leaves the manager empty.
  OnD3D10DestroyDevice();
  if (device == nullptr) return E_INVALIDARG;
  HRESULT result = CreateDialogFont(device, u"Arial", &font_);
  if (SUCCEEDED(result)) result = CreateDialogFont(device, u"Arial Narrow", &narrowFont_);
  if (SUCCEEDED(result)) result = D3DX10CreateSprite(device, kSpriteBatchSize, &sprite_);
  // The sprite is made last, so a failure leaves at most the two fonts to give back.
  if (FAILED(result)) {
    SafeRelease(narrowFont_);
    SafeRelease(font_);
    return result;
  }
  device_ = device;
  return S_OK;
}

HRESULT CDXUTDialogResourceManager::OnD3D10ResizedSwapChain(
    ID3D10Device*, const DXGI_SURFACE_DESC* backBufferDesc) {
  if (backBufferDesc == nullptr) return E_INVALIDARG;
  backBufferWidth_ = backBufferDesc->Width;
  backBufferHeight_ = backBufferDesc->Height;
  haveSwapChain_ = true;
  return S_OK;
}

// The recorded width and height stay readable; only CanDraw changes.
void CDXUTDialogResourceManager::OnD3D10ReleasingSwapChain() { haveSwapChain_ = false; }

void CDXUTDialogResourceManager::OnD3D10DestroyDevice() {
  SafeRelease(sprite_);
  SafeRelease(narrowFont_);
  SafeRelease(font_);
  device_ = nullptr;
  haveSwapChain_ = false;
}

void CDXUTDialogResourceManager::RegisterDialog(CDXUTDialog* dialog) {
  if (std::find(registered_.begin(), registered_.end(), dialog) == registered_.end()) {
    registered_.push_back(dialog);
  }
}

void CDXUTDialogResourceManager::UnregisterDialog(CDXUTDialog* dialog) {
  Remove(registered_, dialog);
}

void CDXUTDialogResourceManager::AttachDialog(CDXUTDialog* dialog) {
  if (std::find(attached_.begin(), attached_.end(), dialog) == attached_.end()) {
    attached_.push_back(dialog);
  }
}

void CDXUTDialogResourceManager::DetachDialog(CDXUTDialog* dialog) {
  // Without this, focused_ would go on pointing at a control of a dialog that is no longer
  // attached.
  if (focused_ != nullptr && focused_->GetDialog() == dialog) focused_ = nullptr;
  Remove(attached_, dialog);
}
