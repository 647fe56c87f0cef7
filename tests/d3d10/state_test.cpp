// The Direct3D default states of a new device, and state objects changing them.
#include "device_fixture.h"

namespace {

using StateTest = DeviceTest;

// These tests draw points, lines and triangles through the fixture and compare single pixels, or
// counts of pixels, with exact packed colours. Some rely on the states a new device starts with,
// others create a state object, bind it and look for the change. Pixels are written as 0xRRGGBBAA,
// so a channel of 0.2 appears as 0.2 * 255 = 51 = 0x33. Depth testing and culling stay active
// unless a test turns them off, which decides the depths, the winding and the order of the
// vertices used.
Vertex Point(UINT x, UINT y, float z, const std::array<float, 4>& color) {
  return AtPixel(DeviceTest::kFullViewport, x, y, z, color);
}

// Both drawing orders are tried. At (4, 4) the nearer point comes second and must replace the
// first; at (5, 4) it comes first and must survive. Either order alone could pass with the depth
// test off or reversed.
TEST_F(StateTest, DepthTestIsOnByDefaultAndTheNearerPointWins) {
  DrawVertices({Point(4, 4, 0.5f, kRed), Point(4, 4, 0.25f, kGreen)});
  DrawVertices({Point(5, 4, 0.25f, kGreen), Point(5, 4, 0.5f, kRed)});
  EXPECT_EQ(PixelAt(4, 4), kOpaqueGreen);
  EXPECT_EQ(PixelAt(5, 4), kOpaqueGreen);
}

TEST_F(StateTest, EqualDepthFailsTheDefaultLessTest) {
  DrawVertices({Point(4, 4, 0.5f, kRed), Point(4, 4, 0.5f, kGreen)});
  EXPECT_EQ(PixelAt(4, 4), kOpaqueRed);
}

TEST_F(StateTest, DepthRangeIsZeroToOne) {
  // Clip-space z below 0 is in front of the near plane in Direct3D: clipped.
  DrawVertices({Point(1, 1, -0.5f, kRed), Point(2, 1, 0.0f, kGreen), Point(3, 1, 0.99f, kBlue),
                Point(4, 1, 1.5f, kRed)});
  // A clipped point leaves the cleared black. The outer two lie outside 0 to 1, and the middle two
  // lie inside, one of them exactly on the near plane.
  EXPECT_EQ(PixelAt(1, 1), kOpaqueBlack);
  EXPECT_EQ(PixelAt(2, 1), kOpaqueGreen);
  EXPECT_EQ(PixelAt(3, 1), kOpaqueBlue);
  EXPECT_EQ(PixelAt(4, 1), kOpaqueBlack);
}

TEST_F(StateTest, DepthClearValueIsWhatPointsAreTestedAgainst) {
  // With 0.5 in the depth buffer and the default less test, 0.6 is rejected and 0.4 is drawn.
  device()->ClearDepthStencilView(headless().DepthStencilView(), D3D10_CLEAR_DEPTH, 0.5f, 0);
  DrawVertices({Point(1, 1, 0.6f, kRed), Point(2, 1, 0.4f, kGreen)});
  EXPECT_EQ(PixelAt(1, 1), kOpaqueBlack);
  EXPECT_EQ(PixelAt(2, 1), kOpaqueGreen);
}

TEST_F(StateTest, BlendingIsOffByDefault) {
  const std::array<float, 4> halfRed{0.4f, 0.0f, 0.0f, 0.2f};
  ClearTargets(kBlue);
  DrawVertices({Point(3, 3, 0.5f, halfRed)});
  // 0.4 * 255 = 102 = 0x66 and 0.2 * 255 = 51 = 0x33. The source replaces the blue target whole,
  // alpha included; any blending would leave some blue behind.
  EXPECT_EQ(PixelAt(3, 3), 0x66000033u);
}

D3D10_BLEND_DESC AdditiveBlend() {
  D3D10_BLEND_DESC desc{};
  desc.BlendEnable[0] = TRUE;
  desc.SrcBlend = desc.DestBlend = desc.SrcBlendAlpha = desc.DestBlendAlpha = D3D10_BLEND_ONE;
  desc.BlendOp = desc.BlendOpAlpha = D3D10_BLEND_OP_ADD;
  // The description starts zeroed, and a write mask of 0 would keep every channel from being
  // written.
  for (BYTE& mask : desc.RenderTargetWriteMask) mask = D3D10_COLOR_WRITE_ENABLE_ALL;
  return desc;
}

// Even with the depth test off, the comparison needs a valid value: InvalidDescriptionsAreRefused
// shows that 0 is rejected. The stencil test stays off through the zeroed StencilEnable.
D3D10_DEPTH_STENCIL_DESC DepthOff() {
  D3D10_DEPTH_STENCIL_DESC desc{};
  desc.DepthEnable = FALSE;
  desc.DepthWriteMask = D3D10_DEPTH_WRITE_MASK_ZERO;
  desc.DepthFunc = D3D10_COMPARISON_LESS;
  const D3D10_DEPTH_STENCILOP_DESC keep{D3D10_STENCIL_OP_KEEP, D3D10_STENCIL_OP_KEEP,
                                        D3D10_STENCIL_OP_KEEP, D3D10_COMPARISON_ALWAYS};
  desc.FrontFace = desc.BackFace = keep;
  return desc;
}

TEST_F(StateTest, AdditiveBlendStateAddsEveryPointOntoTheTarget) {
  ID3D10BlendState* additive = nullptr;
  ID3D10DepthStencilState* noDepth = nullptr;
  const D3D10_BLEND_DESC blendDesc = AdditiveBlend();
  const D3D10_DEPTH_STENCIL_DESC depthDesc = DepthOff();
  ASSERT_EQ(device()->CreateBlendState(&blendDesc, &additive), S_OK);
  ASSERT_EQ(device()->CreateDepthStencilState(&depthDesc, &noDepth), S_OK);
  device()->OMSetBlendState(additive, nullptr, 0xFFFFFFFF);
  // The three points share one depth, so the default less test would reject the second and third
  // before they could be added.
  device()->OMSetDepthStencilState(noDepth, 0);
  const std::array<float, 4> dimRed{0.2f, 0.0f, 0.0f, 0.0f};
  const std::array<float, 4> dimBlue{0.0f, 0.0f, 0.2f, 0.0f};
  ClearTargets({0.0f, 0.2f, 0.0f, 1.0f});
  DrawVertices({Point(6, 6, 0.5f, dimRed), Point(6, 6, 0.5f, dimRed), Point(6, 6, 0.5f, dimBlue)});
  // Red is 0x33 + 0x33 = 0x66, blue is 0x33 from the third point, green is 0x33 from the clear,
  // and alpha stays 0xFF because the points add 0.
  EXPECT_EQ(PixelAt(6, 6), 0x663333FFu);
  EXPECT_EQ(PixelAt(7, 6), 0x003300FFu);

  device()->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFF);  // back to the default: replace
  DrawVertices({Point(6, 6, 0.5f, dimRed)});
  // Depth testing is still off, so the point is drawn, and it replaces all four channels, alpha
  // with 0.
  EXPECT_EQ(PixelAt(6, 6), 0x33000000u);
  additive->Release();
  noDepth->Release();
}

TEST_F(StateTest, DepthStencilStateWithoutDepthLetsTheLastPointWin) {
  ID3D10DepthStencilState* noDepth = nullptr;
  const D3D10_DEPTH_STENCIL_DESC desc = DepthOff();
  ASSERT_EQ(device()->CreateDepthStencilState(&desc, &noDepth), S_OK);
  device()->OMSetDepthStencilState(noDepth, 0);
  // The farther red point comes second. Under the default state green would stay.
  DrawVertices({Point(4, 4, 0.25f, kGreen), Point(4, 4, 0.5f, kRed)});
  EXPECT_EQ(PixelAt(4, 4), kOpaqueRed);
  noDepth->Release();
}

// Triangles covering the whole target, wound clockwise and anticlockwise as seen.
std::vector<Vertex> Triangle(bool clockwise, const std::array<float, 4>& color) {
  // The corners at 3 make one triangle cover the whole target: its long edge runs along x + y = 2,
  // which passes through the top-right corner (1, 1).
  const Vertex bottomLeft{{-1.0f, -1.0f, 0.5f, 1.0f}, color};
  const Vertex topLeft{{-1.0f, 3.0f, 0.5f, 1.0f}, color};
  const Vertex bottomRight{{3.0f, -1.0f, 0.5f, 1.0f}, color};
  if (clockwise) return {bottomLeft, topLeft, bottomRight};
  return {bottomLeft, bottomRight, topLeft};
}

TEST_F(StateTest, BackFacesAreCulledAndClockwiseFacesAreFront) {
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  DrawVertices(Triangle(false, kRed));
  // No pixel changed, so the anticlockwise triangle was culled. It also wrote no depth, which
  // would have made the green triangle at the same depth fail.
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);
  DrawVertices(Triangle(true, kGreen));
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueGreen), 0u);
}

TEST_F(StateTest, RasterizerStateCanTurnCullingOff) {
  // A zeroed description is not valid as it stands, since the fill and cull enumerations have no
  // member 0. Both are set, and FrontCounterClockwise stays FALSE.
  D3D10_RASTERIZER_DESC desc{};
  desc.FillMode = D3D10_FILL_SOLID;
  desc.CullMode = D3D10_CULL_NONE;
  desc.DepthClipEnable = TRUE;
  ID3D10RasterizerState* noCulling = nullptr;
  ASSERT_EQ(device()->CreateRasterizerState(&desc, &noCulling), S_OK);
  device()->RSSetState(noCulling);
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  DrawVertices(Triangle(false, kRed));
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueRed), 0u);
  noCulling->Release();
}

TEST_F(StateTest, TriangleStripFillsAQuad) {
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  // The left half of the target: strip order top-left, top-right, bottom-left, bottom-right
  // keeps both triangles clockwise.
  DrawVertices({{{-1.0f, 1.0f, 0.5f, 1.0f}, kBlue},
                {{0.0f, 1.0f, 0.5f, 1.0f}, kBlue},
                {{-1.0f, -1.0f, 0.5f, 1.0f}, kBlue},
                {{0.0f, -1.0f, 0.5f, 1.0f}, kBlue}});
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), kWidth * kHeight / 2);
  EXPECT_EQ(PixelAt(0, 0), kOpaqueBlue);
  // Clip-space x = 0 falls on the edge between columns 7 and 8, so column 7 is the last one
  // filled.
  EXPECT_EQ(PixelAt(7, 15), kOpaqueBlue);
  EXPECT_EQ(PixelAt(8, 0), kOpaqueBlack);
}

TEST_F(StateTest, LineListAndStripDrawAlongTheirRows) {
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_LINELIST);
  DrawVertices({Point(2, 3, 0.5f, kRed), Point(12, 3, 0.5f, kRed)});
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_LINESTRIP);
  DrawVertices(
      {Point(2, 9, 0.5f, kGreen), Point(12, 9, 0.5f, kGreen), Point(12, 14, 0.5f, kGreen)});
  // The loop leaves out the end pixels, 2 and 12, because the rules for line ends decide whether
  // those are drawn.
  for (UINT x = 3; x < 12; ++x) {
    EXPECT_EQ(PixelAt(x, 3), kOpaqueRed) << x;
    EXPECT_EQ(PixelAt(x, 9), kOpaqueGreen) << x;
  }
  // This pixel is on the strip's second segment, from (12, 9) down to (12, 14). A line list would
  // not join those vertices.
  EXPECT_EQ(PixelAt(12, 12), kOpaqueGreen);
  EXPECT_EQ(PixelAt(7, 4), kOpaqueBlack);
}

TEST_F(StateTest, GettersReturnWhatWasSetWithAReference) {
  ID3D10BlendState* additive = nullptr;
  const D3D10_BLEND_DESC desc = AdditiveBlend();
  ASSERT_EQ(device()->CreateBlendState(&desc, &additive), S_OK);
  const FLOAT factor[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  device()->OMSetBlendState(additive, factor, 0x0F);
  ID3D10BlendState* got = nullptr;
  FLOAT gotFactor[4] = {};
  UINT gotMask = 0;
  device()->OMGetBlendState(&got, gotFactor, &gotMask);
  EXPECT_EQ(got, additive);
  EXPECT_EQ(gotFactor[2], 0.3f);
  EXPECT_EQ(gotMask, 0x0Fu);
  // Creation and the getter make 2 references; the binding is not counted. The next Release
  // therefore returns 0 although the state is still bound.
  EXPECT_EQ(got->Release(), 1u);  // the getter's reference; ours is left
  EXPECT_EQ(additive->Release(), 0u);

  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  device()->IAGetPrimitiveTopology(&topology);
  // Nothing in this test sets a topology, so the point list comes from the fixture's setup.
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  D3D10_RASTERIZER_DESC rasterizerDesc{};
  rasterizerDesc.FillMode = D3D10_FILL_WIREFRAME;
  rasterizerDesc.CullMode = D3D10_CULL_FRONT;
  ID3D10RasterizerState* rasterizer = nullptr;
  ASSERT_EQ(device()->CreateRasterizerState(&rasterizerDesc, &rasterizer), S_OK);
  device()->RSSetState(rasterizer);
  ID3D10RasterizerState* gotRasterizer = nullptr;
  device()->RSGetState(&gotRasterizer);
  EXPECT_EQ(gotRasterizer, rasterizer);
  SafeRelease(gotRasterizer);
  device()->RSSetState(nullptr);
  device()->RSGetState(&gotRasterizer);
  // Binding null selects the default state, and the getter reports that as null instead of handing
  // out an object for it.
  EXPECT_EQ(gotRasterizer, nullptr);  // the default
  rasterizer->Release();
}

TEST_F(StateTest, InvalidDescriptionsAreRefused) {
  D3D10_BLEND_DESC colourInAlpha = AdditiveBlend();
  // A colour factor has no meaning in the alpha equation, so this one field makes an otherwise
  // valid description fail.
  colourInAlpha.SrcBlendAlpha = D3D10_BLEND_SRC_COLOR;
  ID3D10BlendState* blend = nullptr;
  EXPECT_EQ(device()->CreateBlendState(&colourInAlpha, &blend), E_INVALIDARG);
  EXPECT_EQ(blend, nullptr);

  D3D10_DEPTH_STENCIL_DESC badFunction = DepthOff();
  // The comparison functions start at 1. The value is checked even though DepthEnable is FALSE.
  badFunction.DepthFunc = static_cast<D3D10_COMPARISON_FUNC>(0);
  ID3D10DepthStencilState* depth = nullptr;
  EXPECT_EQ(device()->CreateDepthStencilState(&badFunction, &depth), E_INVALIDARG);

  D3D10_RASTERIZER_DESC badCull{};
  badCull.FillMode = D3D10_FILL_SOLID;
  // The cull modes run from 1 to 3, so 7 is out of range.
  badCull.CullMode = static_cast<D3D10_CULL_MODE>(7);
  ID3D10RasterizerState* rasterizer = nullptr;
  EXPECT_EQ(device()->CreateRasterizerState(&badCull, &rasterizer), E_INVALIDARG);
  EXPECT_EQ(device()->CreateBlendState(nullptr, &blend), E_INVALIDARG);
}

}  // namespace
