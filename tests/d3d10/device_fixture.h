// A headless 16 x 16 device with the position-colour test program current and its input
// layout bound, as the hydrogen scene leaves the device; checks that nothing leaks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/d3d10/headless_device.h"
#include "test_program.h"

struct Vertex {
  std::array<float, 4> position;
  std::array<float, 4> color;
};

constexpr std::array<float, 4> kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::array<float, 4> kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr std::array<float, 4> kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr std::uint32_t kOpaqueBlack = 0x000000FF;
constexpr std::uint32_t kOpaqueRed = 0xFF0000FF;
constexpr std::uint32_t kOpaqueGreen = 0x00FF00FF;
constexpr std::uint32_t kOpaqueBlue = 0x0000FFFF;

// The clip-space position whose point covers pixel (x, y) (from the top-left) of a viewport,
// by the Direct3D conventions: x to the right, y up, pixel centres at half-integers.
Vertex AtPixel(const D3D10_VIEWPORT& viewport, UINT x, UINT y, float z,
               const std::array<float, 4>& color);

class DeviceTest : public ::testing::Test {
 public:
  static constexpr UINT kWidth = 16;
  static constexpr UINT kHeight = 16;
  static constexpr D3D10_VIEWPORT kFullViewport{0, 0, kWidth, kHeight, 0.0f, 1.0f};

 protected:
  void SetUp() override;
  void TearDown() override;

  ID3D10Device* device() const { return headless_->Device(); }
  HeadlessDevice& headless() const { return *headless_; }

  // A vertex buffer holding vertices; the caller releases it.
  ID3D10Buffer* CreateVertexBuffer(const std::vector<Vertex>& vertices,
                                   D3D10_USAGE usage = D3D10_USAGE_IMMUTABLE);
  // Binds vertices in a new buffer to slot 0 (the pipeline keeps it).
  void BindVertices(const std::vector<Vertex>& vertices);
  // Binds vertices as BindVertices does and draws them all.
  void DrawVertices(const std::vector<Vertex>& vertices);
  // Clears the render target to color and the depth buffer to 1.
  void ClearTargets(const std::array<float, 4>& color = kBlack);

  // The render target's pixel (x, y) from the top-left, as 0xRRGGBBAA.
  std::uint32_t PixelAt(UINT x, UINT y);
  // How many pixels differ from background.
  std::size_t CountPixelsOtherThan(std::uint32_t background);

  std::unique_ptr<HeadlessDevice> headless_;
  std::unique_ptr<TestProgram> program_;
  ID3D10InputLayout* layout_ = nullptr;
};

// The layout of Vertex: POSITION at 0 and COLOR at 16, both float4 in slot 0.
extern const D3D10_INPUT_ELEMENT_DESC kVertexElements[2];
