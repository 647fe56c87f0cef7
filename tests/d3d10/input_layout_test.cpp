// Input layouts: matched by semantic against the shader's inputs, refused when they cannot
// feed them, and read at the offsets and in the formats their elements give.
#include <cstring>

#include "device_fixture.h"

namespace {

using InputLayoutTest = DeviceTest;

// Checks which input layouts the device accepts, and that accepted ones deliver the right bytes to
// the shader. The refusal tests pair elements with a signature, or with damaged signature bytes,
// and expect E_INVALIDARG and no layout. The others bind a layout in place of the fixture's, draw
// points and read their pixels, so a wrong offset, format or slot shows as a wrong colour or a
// missing point. Layouts created here are released by the test itself, because the fixture's
// TearDown counts live objects.
D3D10_INPUT_ELEMENT_DESC Element(const char* name, UINT index, DXGI_FORMAT format, UINT slot,
                                 UINT offset) {
  return {name, index, format, slot, offset, D3D10_INPUT_PER_VERTEX_DATA, 0};
}

const D3D10_INPUT_ELEMENT_DESC kPosition =
    Element("POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0);
// Byte 16 is just past the four floats of the position, as in Vertex.
const D3D10_INPUT_ELEMENT_DESC kColor = Element("COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16);

// One layout the device must refuse, with the shader inputs it is checked against. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct RefusedLayout {
  const char* name;
  std::vector<D3D10_INPUT_ELEMENT_DESC> elements;
  std::vector<SignatureInput> signature;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
// raw bytes.
void PrintTo(const RefusedLayout& c, std::ostream* out) { *out << c.name; }

class RefusedLayoutTest : public DeviceTest,
                          public ::testing::WithParamInterface<RefusedLayout> {};

TEST_P(RefusedLayoutTest, FailsWithInvalidArgAndNoLayout) {
  const RefusedLayout& c = GetParam();
  const std::vector<unsigned char> signature = MakeSignature(c.signature);
  // Starts as null, so the last check shows that the refused call stored no layout.
  ID3D10InputLayout* layout = nullptr;
  EXPECT_EQ(device()->CreateInputLayout(c.elements.data(), static_cast<UINT>(c.elements.size()),
                                        signature.data(), signature.size(), &layout),
            E_INVALIDARG);
  EXPECT_EQ(layout, nullptr);
}

// Shared by the cases whose fault lies in the elements; the integer case brings its own signature
// instead, because there the elements are the good ones.
const std::vector<SignatureInput> kPositionColorInputs{{"POSITION", 0, 0, 4}, {"COLOR", 0, 1, 4}};

// The cases stay close to the accepted pair kPosition and kColor, so that the refusal can be put
// down to the fault each one is named for. Direct3D 10 has input slots 0 to 15, which makes 16 the
// first one out of range.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, RefusedLayoutTest,
    ::testing::Values(
        RefusedLayout{"ShaderInputWithoutElement", {kPosition}, kPositionColorInputs},
        RefusedLayout{"OtherSemanticIndex",
                      {kPosition, Element("COLOR", 1, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16)},
                      kPositionColorInputs},
        RefusedLayout{"OtherSemanticName",
                      {kPosition, Element("TEXCOORD", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16)},
                      kPositionColorInputs},
        RefusedLayout{"DepthFormatIsNoVertexFormat",
                      {kPosition, Element("COLOR", 0, DXGI_FORMAT_D24_UNORM_S8_UINT, 0, 16)},
                      kPositionColorInputs},
        RefusedLayout{"FloatsCannotFeedAnIntegerInput",
                      {kPosition, kColor},
                      {{"POSITION", 0, 0, 4}, {"COLOR", 0, 1, 4, SignatureComponentType::UInt32}}},
        RefusedLayout{"TwoElementsWithOneSemantic", {kPosition, kPosition, kColor},
                      kPositionColorInputs},
        RefusedLayout{"SlotBeyondTheLast",
                      {kPosition, Element("COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 16, 0)},
                      kPositionColorInputs}),
    [](const ::testing::TestParamInfo<RefusedLayout>& info) { return info.param.name; });

TEST_F(InputLayoutTest, MalformedSignatureBytesAreRefused) {
  const D3D10_INPUT_ELEMENT_DESC elements[] = {kPosition, kColor};
  std::vector<unsigned char> badMagic = PositionColorSignature();
  // Flipping all bits of the byte makes it differ from the right one whatever that is.
  badMagic[0] ^= 0xFF;
  const std::vector<unsigned char> good = PositionColorSignature();
  ID3D10InputLayout* layout = nullptr;
  EXPECT_EQ(device()->CreateInputLayout(elements, 2, badMagic.data(), badMagic.size(), &layout),
            E_INVALIDARG);
  // The same bytes that are otherwise good, cut short by one: the size given has to be checked
  // against the contents.
  EXPECT_EQ(device()->CreateInputLayout(elements, 2, good.data(), good.size() - 1, &layout),
            E_INVALIDARG);
  EXPECT_EQ(device()->CreateInputLayout(elements, 2, nullptr, 0, &layout), E_INVALIDARG);
  EXPECT_EQ(layout, nullptr);
}

TEST_F(InputLayoutTest, SemanticNamesMatchWhateverTheirCaseAndUnusedElementsAreAllowed) {
  const D3D10_INPUT_ELEMENT_DESC elements[] = {
      Element("position", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0),
      Element("Color", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16),
      Element("TEXCOORD", 3, DXGI_FORMAT_R32G32_FLOAT, 1, 0)};
  const std::vector<unsigned char> signature = PositionColorSignature();
  ID3D10InputLayout* layout = nullptr;
  ASSERT_EQ(device()->CreateInputLayout(elements, 3, signature.data(), signature.size(), &layout),
            S_OK);
  // Replaces the layout bound in SetUp, so the point below is fed through the differently spelt
  // names. The TEXCOORD element reads slot 1, where this test binds no buffer; no shader input
  // asks for it.
  device()->IASetInputLayout(layout);
  DrawVertices({AtPixel(kFullViewport, 5, 5, 0.5f, kGreen)});
  EXPECT_EQ(PixelAt(5, 5), kOpaqueGreen);
  layout->Release();
}

// A layout from elements, bound in place of the fixture's.
ID3D10InputLayout* BindLayout(ID3D10Device* device,
                              const std::vector<D3D10_INPUT_ELEMENT_DESC>& elements) {
  // The signature is fixed, so the elements passed in must feed both POSITION and COLOR. The
  // caller owns the layout returned and has to release it.
  const std::vector<unsigned char> signature = PositionColorSignature();
  ID3D10InputLayout* layout = nullptr;
  EXPECT_EQ(device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
                                      signature.data(), signature.size(), &layout),
            S_OK);
  device->IASetInputLayout(layout);
  return layout;
}

// The stride is the distance from one vertex to the next and is the caller's to choose. A failed
// ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
// as well.
void BindBuffer(ID3D10Device* device, UINT slot, const void* bytes, UINT size, UINT stride) {
  const D3D10_BUFFER_DESC desc{size, D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER, 0, 0};
  const D3D10_SUBRESOURCE_DATA data{bytes, 0, 0};
  ID3D10Buffer* buffer = nullptr;
  ASSERT_EQ(device->CreateBuffer(&desc, &data, &buffer), S_OK);
  const UINT offset = 0;
  device->IASetVertexBuffers(slot, 1, &buffer, &stride, &offset);
  buffer->Release();
}

TEST_F(InputLayoutTest, AppendAlignedElementsFollowEachOther) {
  ID3D10InputLayout* layout =
      BindLayout(device(), {Element("POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0),
                            Element("COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0,
                                    D3D10_APPEND_ALIGNED_ELEMENT)});
  // A float3 position feeds a float4 input with w = 1; the colour starts at byte 12.
  const Vertex at = AtPixel(kFullViewport, 9, 2, 0.5f, kBlue);
  // Seven floats, 28 bytes: three of position, then blue as 0, 0, 1, 1. A colour read from byte 16
  // instead would begin 0, 1, 1 and not come out blue.
  const float packed[7] = {at.position[0], at.position[1], at.position[2], 0.0f, 0.0f, 1.0f, 1.0f};
  ASSERT_NO_FATAL_FAILURE(BindBuffer(device(), 0, packed, sizeof packed, sizeof packed));
  device()->Draw(1, 0);
  EXPECT_EQ(PixelAt(9, 2), kOpaqueBlue);
  layout->Release();
}

TEST_F(InputLayoutTest, NormalizedBytesAndSeparateSlotsFeedTheirInputs) {
  ID3D10InputLayout* layout =
      BindLayout(device(), {Element("POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0),
                            Element("COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 1, 4)});
  // Only the positions of these two are used; the black is never uploaded, as the colours come
  // from slot 1.
  const Vertex first = AtPixel(kFullViewport, 1, 12, 0.5f, kBlack);
  const Vertex second = AtPixel(kFullViewport, 2, 12, 0.5f, kBlack);
  std::array<float, 8> positions{};
  std::copy(first.position.begin(), first.position.end(), positions.begin());
  std::copy(second.position.begin(), second.position.end(), positions.begin() + 4);
  // Slot 1: 8 bytes a vertex, the colour after 4 bytes of something else.
  const unsigned char colors[16] = {0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF,
                                    0, 0, 0, 0, 0xC0, 0x80, 0x40, 0x80};
  // Slot 0 advances 16 bytes a vertex and slot 1 advances 8, so each slot must be read with its
  // own stride. The second vertex takes its position from byte 16 and its colour from byte 8 + 4 =
  // 12.
  ASSERT_NO_FATAL_FAILURE(BindBuffer(device(), 0, positions.data(), sizeof positions, 16));
  ASSERT_NO_FATAL_FAILURE(BindBuffer(device(), 1, colors, sizeof colors, 8));
  device()->Draw(2, 0);
  // A UNORM byte is divided by 255 on the way in and scaled back in the pixel, so 0x10, 0x20,
  // 0x30, 0xFF return unchanged and in the same order.
  EXPECT_EQ(PixelAt(1, 12), 0x102030FFu);
  EXPECT_EQ(PixelAt(2, 12), 0xC0804080u);
  layout->Release();
}

}  // namespace
