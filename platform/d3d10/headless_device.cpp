// The headless device: an offscreen EGL context, a device on it, and a bound render target
// and depth buffer that tests read back.
#include "platform/d3d10/headless_device.h"

#include <algorithm>
#include <cstdio>

#include "platform/d3d10/egl_offscreen_context.h"
#include "platform/d3d10/gl_device_factory.h"

namespace {

// Sets up a device with no window and lets tests read back what was drawn. Create makes the
// context, then the device, then the targets, each depending on the one before, and the destructor
// undoes this in reverse. Drawing goes to a colour texture that the CPU cannot map, so ReadPixels
// copies it into a staging texture and maps that. The pixel helpers work on the packed bytes that
// ReadPixels returns.
D3D10_TEXTURE2D_DESC TargetDesc(UINT width, UINT height, DXGI_FORMAT format, D3D10_USAGE usage,
                                UINT bindFlags, UINT cpuAccess) {
  D3D10_TEXTURE2D_DESC desc{};
  desc.Width = width;
  desc.Height = height;
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = format;
  desc.SampleDesc = {1, 0};
  desc.Usage = usage;
  desc.BindFlags = bindFlags;
  desc.CPUAccessFlags = cpuAccess;
  return desc;
}

}  // namespace

HeadlessDevice::HeadlessDevice(std::unique_ptr<EglOffscreenContext> context, UINT width,
                               UINT height)
    : context_(std::move(context)), width_(width), height_(height) {}

std::unique_ptr<HeadlessDevice> HeadlessDevice::Create(UINT width, UINT height) {
  auto context = EglOffscreenContext::Create();
  if (context == nullptr) return nullptr;
  // Plain new, because std::make_unique cannot reach the private constructor. From here on, an
  // early return runs the destructor, which releases whatever had been created.
  std::unique_ptr<HeadlessDevice> headless(new HeadlessDevice(std::move(context), width, height));
  HRESULT result = CreateDeviceOnCurrentGlContext(&headless->device_);
  if (SUCCEEDED(result)) result = headless->createTargets();
  if (FAILED(result)) {
    std::fprintf(stderr, "headless device: creating the device and its %u x %u targets failed "
                 "(0x%08x)\n", width, height, static_cast<unsigned>(result));
    return nullptr;
  }
  return headless;
}

HRESULT HeadlessDevice::createTargets() {
  const D3D10_TEXTURE2D_DESC color =
      TargetDesc(width_, height_, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_DEFAULT,
                 D3D10_BIND_RENDER_TARGET | D3D10_BIND_SHADER_RESOURCE, 0);
  const D3D10_TEXTURE2D_DESC depth =
      TargetDesc(width_, height_, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D10_USAGE_DEFAULT,
                 D3D10_BIND_DEPTH_STENCIL, 0);
  const D3D10_TEXTURE2D_DESC readBack =
      TargetDesc(width_, height_, DXGI_FORMAT_R8G8B8A8_UNORM, D3D10_USAGE_STAGING, 0,
                 D3D10_CPU_ACCESS_READ);
  // Each step runs only if the last succeeded, so the first error is returned and later pointers
  // stay null for the destructor.
  HRESULT result = device_->CreateTexture2D(&color, nullptr, &colorTexture_);
  if (SUCCEEDED(result)) result = device_->CreateTexture2D(&depth, nullptr, &depthTexture_);
  if (SUCCEEDED(result)) result = device_->CreateTexture2D(&readBack, nullptr, &readBackTexture_);
  if (SUCCEEDED(result)) {
    result = device_->CreateRenderTargetView(colorTexture_, nullptr, &renderTargetView_);
  }
  if (SUCCEEDED(result)) {
    result = device_->CreateDepthStencilView(depthTexture_, nullptr, &depthStencilView_);
  }
  if (FAILED(result)) return result;
  // Reached only with both views made. The viewport must be set too, as Direct3D 10 starts with
  // none.
  device_->OMSetRenderTargets(1, &renderTargetView_, depthStencilView_);
  const D3D10_VIEWPORT viewport{0, 0, width_, height_, 0.0f, 1.0f};
  device_->RSSetViewports(1, &viewport);
  return S_OK;
}

HeadlessDevice::~HeadlessDevice() {
  // GL objects are deleted in the current context, so it has to be this one. context_ is destroyed
  // after this body ends, and so outlives the releases below.
  if (context_ == nullptr || !context_->MakeCurrent()) return;
  // Unbinds the targets first, so that releasing them frees them at once instead of leaving them
  // to the device.
  if (device_ != nullptr) device_->ClearState();
  SafeRelease(depthStencilView_);
  SafeRelease(renderTargetView_);
  SafeRelease(readBackTexture_);
  SafeRelease(depthTexture_);
  SafeRelease(colorTexture_);
  SafeRelease(device_);
}

std::vector<std::uint8_t> HeadlessDevice::ReadPixels() {
  device_->CopyResource(readBackTexture_, colorTexture_);
  D3D10_MAPPED_TEXTURE2D mapped{};
  if (FAILED(readBackTexture_->Map(0, D3D10_MAP_READ, 0, &mapped))) return {};
  // Four bytes per pixel, matching the R8G8B8A8 format. The mapped rows are RowPitch apart, so
  // each is copied separately into the packed result.
  const std::size_t rowBytes = std::size_t{width_} * 4;
  std::vector<std::uint8_t> pixels(rowBytes * height_);
  const auto* rows = static_cast<const std::uint8_t*>(mapped.pData);
  for (UINT row = 0; row < height_; ++row) {
    std::copy_n(rows + std::size_t{row} * mapped.RowPitch, rowBytes,
                pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
  }
  readBackTexture_->Unmap(0);
  return pixels;
}

std::uint32_t HeadlessDevice::PixelAt(const std::vector<std::uint8_t>& pixels, UINT width, UINT x,
                                      UINT y) {
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Nothing checks the
  // range, so x and y must lie inside the image.
  const std::size_t at = (std::size_t{y} * width + x) * 4;
  // Bytes 10 20 30 FF (hex) become 0x102030FF on any byte order. Widening before the shift keeps a
  // red value of 0x80 or more out of the sign bit of an int.
  return std::uint32_t{pixels[at]} << 24 | std::uint32_t{pixels[at + 1]} << 16 |
         std::uint32_t{pixels[at + 2]} << 8 | pixels[at + 3];
}

std::size_t HeadlessDevice::CountPixelsOtherThan(std::uint32_t background) {
  // Reads the target once and compares that snapshot. The match is exact and includes alpha, so a
  // pixel differing only in alpha is counted.
  const std::vector<std::uint8_t> pixels = ReadPixels();
  std::size_t count = 0;
  for (UINT y = 0; y < height_; ++y) {
    for (UINT x = 0; x < width_; ++x) count += PixelAt(pixels, width_, x, y) != background;
  }
  return count;
}
