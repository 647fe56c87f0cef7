// A headless 16 x 16 device for effect tests, with helpers to load fixture effects, bind
// a position-colour layout against a pass and draw points; checks that nothing leaks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d10/headless_device.h"
#include "platform/d3dx10/d3dx_math.h"
#include "platform/d3dx10/effect/effect.h"

// The vertex of the hydrogen scene: float4 position, float4 colour.
struct PointVertex {
  std::array<float, 4> position;
  std::array<float, 4> color;
};

extern const D3D10_INPUT_ELEMENT_DESC kPointElements[2];

// Channels of 0xRRGGBBAA within tolerance of the expected 0..1 values.
::testing::AssertionResult ColourNear(std::uint32_t pixel, const std::array<float, 4>& expected,
                                      int tolerance = 1);

class EffectTest : public ::testing::Test {
 protected:
  static constexpr UINT kWidth = 16;
  static constexpr UINT kHeight = 16;

  void SetUp() override;
  void TearDown() override;

  ID3D10Device* device() const { return headless_->Device(); }

  // D3DX10CreateEffectFromFileW on fixtures/<name>, as the hydrogen scene calls it.
  HRESULT CreateFromFixture(const std::string& name, ID3D10Effect** effect,
                            ID3D10Blob** errors = nullptr,
                            const D3D10_SHADER_MACRO* defines = nullptr);
  // The fixture's effect, kept until the test ends; fails the test if it does not compile.
  ID3D10Effect* LoadEffect(const std::string& name, const D3D10_SHADER_MACRO* defines = nullptr);

  // Makes the position-colour layout against the pass's signature and binds it.
  void BindLayoutFor(ID3D10EffectPass* pass);
  // Binds the points to slot 0 in a new vertex buffer (the pipeline keeps it).
  void BindPoints(const std::vector<PointVertex>& points);
  // Binds the points and draws them once per pass, as the scene does.
  void DrawWithTechnique(ID3D10EffectTechnique* technique, const std::vector<PointVertex>& points);
  // The same with the loaded effect's technique of that name, which must exist.
  void Draw(const char* technique, const std::vector<PointVertex>& points);
  // World, View and Projection of the loaded effect.
  void SetMatrices(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection);
  // A camera of the hydrogen scene's kind, through D3DX (a turn about Y, an eye above and
  // in front, a 45 degree perspective), set on the loaded effect; returns their product.
  D3DXMATRIX SetPerspectiveCamera();
  void ClearTargets(const std::array<float, 4>& color = {0, 0, 0, 1});

  // The clip-space position whose point covers pixel (x, y) from the top-left.
  static std::array<float, 4> ClipPositionOfPixel(UINT x, UINT y, float z = 0.5f);
  static PointVertex AtPixel(UINT x, UINT y, const std::array<float, 4>& color, float z = 0.5f) {
    return {ClipPositionOfPixel(x, y, z), color};
  }
  // Pixel (x, y) from the top-left, as 0xRRGGBBAA.
  std::uint32_t PixelAt(UINT x, UINT y);
  std::size_t CountPixelsOtherThan(std::uint32_t background);

  std::unique_ptr<HeadlessDevice> headless_;
  ID3D10Effect* effect_ = nullptr;
  ID3D10InputLayout* layout_ = nullptr;
};
