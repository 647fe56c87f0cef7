// The window's swap chain: Present swaps the SDL window's GL buffers, keeping a copy of
// each presented frame when a screenshot was asked for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d10/dxgi.h"

class WindowSwapChain final : public IDXGISwapChain {
 public:
  // Starts with one reference. keepFrames: copy each frame before it is shown.
  WindowSwapChain(SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc, bool keepFrames);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Present(UINT syncInterval, UINT flags) override;
  HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override;

  // After the window's back buffer has been resized or its mode changed.
  void Update(const DXGI_SWAP_CHAIN_DESC& desc) { desc_ = desc; }
  // The last presented frame, R G B A, top row first; empty before the first Present.
  const std::vector<std::uint8_t>& LastFrame() const { return lastFrame_; }
  UINT LastFrameWidth() const { return lastFrameWidth_; }
  UINT LastFrameHeight() const { return lastFrameHeight_; }
  // Why the display would not take the last sync interval asked for; empty when it did.
  const std::string& SyncRefusal() const { return syncRefusal_; }

 private:
  ~WindowSwapChain() override = default;
  void applySyncInterval(UINT syncInterval);

  ULONG references_ = 1;
  SDL_Window* window_;
  DXGI_SWAP_CHAIN_DESC desc_;
  bool keepFrames_;
  int appliedSyncInterval_ = -1;
  int failedSyncInterval_ = -1;
  std::string syncRefusal_;
  std::vector<std::uint8_t> lastFrame_;
  UINT lastFrameWidth_ = 0;
  UINT lastFrameHeight_ = 0;
};
