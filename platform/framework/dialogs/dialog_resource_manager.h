// CDXUTDialogResourceManager: what all dialogs share: the fonts and the sprite they draw
// with (made with each device), the back buffer's size, the keyboard focus, and the list
// of registered dialogs along which the focus cycles.
#pragma once

#include <vector>

#include "platform/d3d10/device.h"
#include "platform/d3dx10/font/font.h"

class CDXUTControl;
class CDXUTDialog;

class CDXUTDialogResourceManager {
 public:
  CDXUTDialogResourceManager() = default;
  // Releases any device objects still held and detaches the dialogs still attached.
  ~CDXUTDialogResourceManager();

  CDXUTDialogResourceManager(const CDXUTDialogResourceManager&) = delete;
  CDXUTDialogResourceManager& operator=(const CDXUTDialogResourceManager&) = delete;

  // Makes the dialogs' fonts and sprite on device. On failure returns the negative result
  // and holds nothing.
  HRESULT OnD3D10CreateDevice(ID3D10Device* device);
  // Records the back buffer's size; dialogs draw from now on.
  HRESULT OnD3D10ResizedSwapChain(ID3D10Device* device, const DXGI_SURFACE_DESC* backBufferDesc);
  // Forgets the swap chain: dialogs draw nothing until the next resize.
  void OnD3D10ReleasingSwapChain();
  // Releases the fonts and sprite; the dialogs and their controls keep their state.
  void OnD3D10DestroyDevice();

  // Adds dialog to the list of registered dialogs (once).
  void RegisterDialog(CDXUTDialog* dialog);
  void UnregisterDialog(CDXUTDialog* dialog);
  // Every dialog attached with Init, registered or not (so they can be detached).
  void AttachDialog(CDXUTDialog* dialog);
  void DetachDialog(CDXUTDialog* dialog);
  const std::vector<CDXUTDialog*>& RegisteredDialogs() const { return registered_; }

  // The control with the keyboard focus, or null; shared so that only one has it.
  CDXUTControl* FocusedControl() const { return focused_; }
  void SetFocusedControl(CDXUTControl* control) { focused_ = control; }
  // Whether Shift is held, as the key messages that reached the dialogs tell (Shift+Tab
  // cycles the focus backwards).
  bool ShiftDown() const { return shiftDown_; }
  void SetShiftDown(bool down) { shiftDown_ = down; }

  // Borrowed; null outside OnD3D10CreateDevice / OnD3D10DestroyDevice.
  ID3D10Device* Device() const { return device_; }
  ID3DX10Font* Font() const { return font_; }
  // The narrow face of the same height ("Arial Narrow"), for text too wide for its place.
  ID3DX10Font* NarrowFont() const { return narrowFont_; }
  ID3DX10Sprite* Sprite() const { return sprite_; }
  // Whether the dialogs can draw: a device and a swap chain.
  bool CanDraw() const { return device_ != nullptr && haveSwapChain_; }
  UINT BackBufferWidth() const { return backBufferWidth_; }
  UINT BackBufferHeight() const { return backBufferHeight_; }
  // The fonts' cell height in pixels.
  static constexpr int kFontHeight = 14;

 private:
  std::vector<CDXUTDialog*> registered_;
  std::vector<CDXUTDialog*> attached_;
  CDXUTControl* focused_ = nullptr;
  ID3D10Device* device_ = nullptr;
  ID3DX10Font* font_ = nullptr;
  ID3DX10Font* narrowFont_ = nullptr;
  ID3DX10Sprite* sprite_ = nullptr;
  UINT backBufferWidth_ = 0;
  UINT backBufferHeight_ = 0;
  bool haveSwapChain_ = false;
  bool shiftDown_ = false;
};
