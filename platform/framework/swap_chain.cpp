// WindowSwapChain: SDL_GL_SwapWindow, with the swap interval set only when it changes.
#include "platform/framework/swap_chain.h"

#include "platform/framework/back_buffer_capture.h"

// Shows frames by swapping the window's GL buffers, after passing on a changed sync interval and,
// with keepFrames, copying the back buffer. A reference count governs its lifetime: the last
// Release deletes it.
WindowSwapChain::WindowSwapChain(SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc,
                                 bool keepFrames)
    : window_(window), desc_(desc), keepFrames_(keepFrames) {}

ULONG WindowSwapChain::AddRef() { return ++references_; }

ULONG WindowSwapChain::Release() {
  // Kept in a local because no member may be read after delete this.
  const ULONG remaining = --references_;
  if (remaining == 0) delete this;
  return remaining;
}

void WindowSwapChain::applySyncInterval(UINT syncInterval) {
  const int interval = syncInterval == 0 ? 0 : 1;
  // Both fields start at -1, so the first interval reaches SDL; a refused one is not asked for
  // again at each Present.
  if (interval == appliedSyncInterval_ || interval == failedSyncInterval_) return;
  if (SDL_GL_SetSwapInterval(interval) != 0) {
    // Some servers (Xvfb) cannot change it: present as they do.
    failedSyncInterval_ = interval;
    syncRefusal_ = SDL_GetError();
    return;
  }
  appliedSyncInterval_ = interval;
}

HRESULT WindowSwapChain::Present(UINT syncInterval, UINT /*flags*/) {
  applySyncInterval(syncInterval);
  if (keepFrames_) {
    // Must come before the swap, which leaves the back buffer's contents undefined.
    lastFrame_ = ReadBackBuffer(static_cast<int>(desc_.Width), static_cast<int>(desc_.Height));
    lastFrameWidth_ = lastFrame_.empty() ? 0 : desc_.Width;
    lastFrameHeight_ = lastFrame_.empty() ? 0 : desc_.Height;
  }
  SDL_GL_SwapWindow(window_);
  return S_OK;
}

HRESULT WindowSwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC* desc) {
  if (desc == nullptr) return E_INVALIDARG;
  *desc = desc_;
  return S_OK;
}
