// The headless effect fixture and its drawing helpers.
#include "effect_fixture.h"

#include <cmath>

#include "platform/d3d10/live_objects.h"
#include "platform/win32/utf16.h"

// Effects are drawn on a small offscreen device and judged by reading its pixels back. SetUp
// creates and clears the device, LoadEffect fills effect_, and drawing builds a layout from the
// first pass's signature, binds the points, then applies and draws each pass. Draw and the matrix
// helpers dereference effect_, so an effect must be loaded before them. The colour offset of 16
// below is the size of the four position floats and must follow PointVertex.
const D3D10_INPUT_ELEMENT_DESC kPointElements[2] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0},
};

::testing::AssertionResult ColourNear(std::uint32_t pixel, const std::array<float, 4>& expected,
                                      int tolerance) {
  for (int channel = 0; channel < 4; ++channel) {
    // Red is in the top byte, so channel 0 shifts by 24 and alpha by 0. For 0x336699FF, channel 1
    // shifts by 16 and gives 0x66, or 102, which matches an expected 0.4.
    const int actual = static_cast<int>((pixel >> (24 - 8 * channel)) & 0xFF);
    const int wanted = static_cast<int>(std::lround(expected[channel] * 255.0f));
    if (std::abs(actual - wanted) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "pixel 0x%08X, channel %d is %d, expected %d", pixel,
                    channel, actual, wanted);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

void EffectTest::SetUp() {
  // Checked before the device exists, so that a leak from an earlier test is not blamed on this
  // one.
  ASSERT_EQ(LiveDeviceObjectCount(), 0u);
  headless_ = HeadlessDevice::Create(kWidth, kHeight);
  ASSERT_NE(headless_, nullptr);
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  ClearTargets();
}

void EffectTest::TearDown() {
  // The layout and effect go before the device, and the count is taken only once all three are
  // gone. Tests that load or bind nothing leave these pointers null.
  SafeRelease(layout_);
  SafeRelease(effect_);
  headless_.reset();
  EXPECT_EQ(LiveDeviceObjectCount(), 0u) << "a device object was never released";
}

HRESULT EffectTest::CreateFromFixture(const std::string& name, ID3D10Effect** effect,
                                      ID3D10Blob** errors, const D3D10_SHADER_MACRO* defines) {
  const std::u16string path = Utf8ToUtf16("fixtures/" + name);
  return D3DX10CreateEffectFromFileW(path.c_str(), defines, nullptr, "fx_4_0",
                                     D3D10_SHADER_ENABLE_STRICTNESS, 0, device(), nullptr, nullptr,
                                     effect, errors, nullptr);
}

ID3D10Effect* EffectTest::LoadEffect(const std::string& name, const D3D10_SHADER_MACRO* defines) {
  // Drops the previous effect so that a test can load several in turn. The returned pointer is
  // borrowed: TearDown releases it, and callers must not.
  SafeRelease(effect_);
  EXPECT_EQ(CreateFromFixture(name, &effect_, nullptr, defines), S_OK) << name;
  return effect_;
}

void EffectTest::BindLayoutFor(ID3D10EffectPass* pass) {
  D3D10_PASS_DESC desc{};
  ASSERT_EQ(pass->GetDesc(&desc), S_OK);
  // Each draw makes a new layout, so the old one is released before its pointer is overwritten.
  SafeRelease(layout_);
  ASSERT_EQ(device()->CreateInputLayout(kPointElements, 2, desc.pIAInputSignature,
                                        desc.IAInputSignatureSize, &layout_),
            S_OK);
  device()->IASetInputLayout(layout_);
}

void EffectTest::BindPoints(const std::vector<PointVertex>& points) {
  // A point takes 32 bytes, so three points make a buffer of 96.
  const D3D10_BUFFER_DESC bufferDesc{static_cast<UINT>(points.size() * sizeof(PointVertex)),
                                     D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER, 0, 0};
  const D3D10_SUBRESOURCE_DATA data{points.data(), 0, 0};
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(device()->CreateBuffer(&bufferDesc, &data, &buffer), S_OK);
  const UINT stride = sizeof(PointVertex);
  const UINT offset = 0;
  device()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  buffer->Release();
}

void EffectTest::DrawWithTechnique(ID3D10EffectTechnique* technique,
                                   const std::vector<PointVertex>& points) {
  // Only the first pass's signature shapes the layout, so the later passes must read inputs that
  // it also satisfies.
  BindLayoutFor(technique->GetPassByIndex(0));
  BindPoints(points);
  D3D10_TECHNIQUE_DESC desc{};
  ASSERT_EQ(technique->GetDesc(&desc), S_OK);
  for (UINT pass = 0; pass < desc.Passes; ++pass) {
    ASSERT_EQ(technique->GetPassByIndex(pass)->Apply(0), S_OK);
    device()->Draw(static_cast<UINT>(points.size()), 0);
  }
}

void EffectTest::Draw(const char* technique, const std::vector<PointVertex>& points) {
  ID3D10EffectTechnique* found = effect_->GetTechniqueByName(technique);
  ASSERT_TRUE(found->IsValid()) << technique;
  DrawWithTechnique(found, points);
}

void EffectTest::SetMatrices(const D3DXMATRIX& world, const D3DXMATRIX& view,
                             const D3DXMATRIX& projection) {
  // The results are ignored, and an absent variable refuses its value without harm, so an effect
  // may lack any of the three.
  effect_->GetVariableByName("World")->AsMatrix()->SetMatrix(world);
  effect_->GetVariableByName("View")->AsMatrix()->SetMatrix(view);
  effect_->GetVariableByName("Projection")->AsMatrix()->SetMatrix(projection);
}

D3DXMATRIX EffectTest::SetPerspectiveCamera() {
  D3DXMATRIX world, view, projection;
  D3DXMatrixRotationY(&world, 0.6f);
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, 1.0f, 0.1f, 100.0f);
  SetMatrices(world, view, projection);
  // D3DX multiplies row vectors from the left, so world comes first. Tests can use the product to
  // work out expected positions on the CPU.
  return world * view * projection;
}

void EffectTest::ClearTargets(const std::array<float, 4>& color) {
  device()->ClearRenderTargetView(headless_->RenderTargetView(), color.data());
  device()->ClearDepthStencilView(headless_->DepthStencilView(), D3D10_CLEAR_DEPTH, 1.0f, 0);
}

std::array<float, 4> EffectTest::ClipPositionOfPixel(UINT x, UINT y, float z) {
  // Aims at the pixel's centre: x = 0 gives 0.5 / 16 * 2 - 1 = -0.9375. Clip space has y pointing
  // up while rows count down, so y = 0 gives +0.9375. With w at 1 the perspective divide changes
  // nothing.
  return {(static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f,
          1.0f - (static_cast<float>(y) + 0.5f) / kHeight * 2.0f, z, 1.0f};
}

std::uint32_t EffectTest::PixelAt(UINT x, UINT y) {
  return HeadlessDevice::PixelAt(headless_->ReadPixels(), kWidth, x, y);
}

std::size_t EffectTest::CountPixelsOtherThan(std::uint32_t background) {
  return headless_->CountPixelsOtherThan(background);
}
