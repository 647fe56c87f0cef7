// The canvas's swap chain: the browser shows what was drawn when the animation frame's
// task ends, so Present only records the sync interval the loop paces itself by.
#pragma once

#include "platform/d3d10/dxgi.h"

class CanvasSwapChain final : public IDXGISwapChain {
 public:
  explicit CanvasSwapChain(const DXGI_SWAP_CHAIN_DESC& desc) : desc_(desc) {}

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }
  HRESULT Present(UINT syncInterval, UINT /*flags*/) override {
    syncInterval_ = syncInterval;
    ++presentCount_;
    return S_OK;
  }
  HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override {
    if (desc == nullptr) return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
  }

  void Update(const DXGI_SWAP_CHAIN_DESC& desc) { desc_ = desc; }
  UINT SyncInterval() const { return syncInterval_; }
  unsigned long long PresentCount() const { return presentCount_; }

 private:
  ~CanvasSwapChain() override = default;

  ULONG references_ = 1;
  DXGI_SWAP_CHAIN_DESC desc_;
  UINT syncInterval_ = 1;
  unsigned long long presentCount_ = 0;
};
