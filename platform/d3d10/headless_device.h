// A device on an offscreen OpenGL 3.3 core context for tests: EGL without a window or an X
// server, on Mesa's software renderer (llvmpipe), with a render target to read back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d10/device.h"

class EglOffscreenContext;

class HeadlessDevice {
 public:
  // Makes the context current on this thread, a device on it, a width x height
  // R8G8B8A8_UNORM render target and a D24_UNORM_S8_UINT depth buffer, both bound with
  // OMSetRenderTargets and a full-size viewport. Chooses llvmpipe (LIBGL_ALWAYS_SOFTWARE,
  // GALLIUM_DRIVER) unless the environment already says otherwise. Returns null and says
  // why on stderr when any step fails. One headless device at a time per thread.
  static std::unique_ptr<HeadlessDevice> Create(UINT width, UINT height);

  // Releases the views and the device (everything else the test made must be released
  // first), then destroys the context.
  ~HeadlessDevice();

  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  // Borrowed pointers, valid while this object lives (AddRef to keep them longer).
  ID3D10Device* Device() const { return device_; }
  ID3D10RenderTargetView* RenderTargetView() const { return renderTargetView_; }
  ID3D10DepthStencilView* DepthStencilView() const { return depthStencilView_; }
  UINT Width() const { return width_; }
  UINT Height() const { return height_; }

  // The render target's pixels after all drawing so far: Width() x Height() x 4 bytes,
  // R, G, B, A, top row first (pixel (0, 0) is the top-left one). Empty on failure.
  std::vector<std::uint8_t> ReadPixels();

  // One pixel of ReadPixels(), as 0xRRGGBBAA; x from the left, y from the top.
  static std::uint32_t PixelAt(const std::vector<std::uint8_t>& pixels, UINT width, UINT x,
                               UINT y);
  // How many pixels of the render target, read now, differ from background (0xRRGGBBAA).
  std::size_t CountPixelsOtherThan(std::uint32_t background);

 private:
  HeadlessDevice(std::unique_ptr<EglOffscreenContext> context, UINT width, UINT height);
  HRESULT createTargets();

  std::unique_ptr<EglOffscreenContext> context_;
  UINT width_;
  UINT height_;
  ID3D10Device* device_ = nullptr;
  ID3D10Texture2D* colorTexture_ = nullptr;
  ID3D10Texture2D* depthTexture_ = nullptr;
  ID3D10Texture2D* readBackTexture_ = nullptr;
  ID3D10RenderTargetView* renderTargetView_ = nullptr;
  ID3D10DepthStencilView* depthStencilView_ = nullptr;
};
