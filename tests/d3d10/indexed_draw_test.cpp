// DrawIndexed draws the vertices its indices name, in both index widths, from the start
// index, offset and base vertex given, and nothing without an index buffer.
#include <cstring>

#include "device_fixture.h"

namespace {

// Eight points, each at its own pixel of row 2 and in a colour of its own: index i lights
// pixel (i, 2) alone.
std::vector<Vertex> RowOfPoints() {
  std::vector<Vertex> points;
  for (UINT i = 0; i < 8; ++i)
    points.push_back(AtPixel(DeviceTest::kFullViewport, i, 2, 0.5f, {1.0f, (i + 1) / 8.0f, 0.0f, 1.0f}));
  return points;
}

class IndexedDrawTest : public DeviceTest {
 protected:
  void BindPoints() { BindVertices(RowOfPoints()); }

  // Binds the indices as 16- or 32-bit values after `padding` unused bytes.
  void BindIndices(const std::vector<std::uint32_t>& indices, bool wide, UINT padding = 0,
                   UINT bindFlags = D3D10_BIND_INDEX_BUFFER) {
    std::vector<unsigned char> bytes(padding);
    for (const std::uint32_t index : indices) {
      const std::uint16_t narrow = static_cast<std::uint16_t>(index);
      const auto* value = wide ? reinterpret_cast<const unsigned char*>(&index)
                               : reinterpret_cast<const unsigned char*>(&narrow);
      bytes.insert(bytes.end(), value, value + (wide ? 4 : 2));
    }
    const D3D10_BUFFER_DESC desc{static_cast<UINT>(bytes.size()), D3D10_USAGE_IMMUTABLE, bindFlags, 0, 0};
    const D3D10_SUBRESOURCE_DATA data{bytes.data(), 0, 0};
    ID3D10Buffer* buffer = nullptr;
    ASSERT_EQ(device()->CreateBuffer(&desc, &data, &buffer), S_OK);
    device()->IASetIndexBuffer(buffer, wide ? DXGI_FORMAT_R32_UINT : DXGI_FORMAT_R16_UINT, padding);
    buffer->Release();
  }

  // Which of row 2's first eight pixels are lit, as the indices of the points there.
  std::vector<UINT> LitPoints() {
    std::vector<UINT> lit;
    for (UINT i = 0; i < 8; ++i)
      if (PixelAt(i, 2) != kOpaqueBlack) lit.push_back(i);
    return lit;
  }
};

struct IndexCase {
  const char* name;
  bool wide;
  UINT padding;     // bytes before the first index, given as the binding's offset
  UINT startIndex;
  INT baseVertex;
  std::vector<UINT> lit;
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

class IndexCaseTest : public IndexedDrawTest, public ::testing::WithParamInterface<IndexCase> {};

// Indices 6, 1, 3, 1 with three drawn: the points they name, moved by the base vertex.
TEST_P(IndexCaseTest, DrawsThePointsTheIndicesName) {
  const IndexCase& c = GetParam();
  BindPoints();
  BindIndices({6, 1, 3, 1}, c.wide, c.padding);
  device()->DrawIndexed(3, c.startIndex, c.baseVertex);
  EXPECT_EQ(LitPoints(), c.lit);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), c.lit.size());
}

INSTANTIATE_TEST_SUITE_P(
    Indices, IndexCaseTest,
    ::testing::Values(IndexCase{"16-bit", false, 0, 0, 0, {1, 3, 6}},
                      IndexCase{"32-bit", true, 0, 0, 0, {1, 3, 6}},
                      IndexCase{"16-bit from index 1", false, 0, 1, 0, {1, 3}},
                      IndexCase{"32-bit after an offset", true, 8, 0, 0, {1, 3, 6}},
                      IndexCase{"16-bit with base vertex 1", false, 0, 0, 1, {2, 4, 7}},
                      IndexCase{"32-bit from index 1, base vertex 4", true, 4, 1, 4, {5, 7}}));

TEST_F(IndexedDrawTest, TheColoursAreThoseOfTheNamedVertices) {
  BindPoints();
  BindIndices({5}, true);
  device()->DrawIndexed(1, 0, 0);
  EXPECT_EQ(PixelAt(5, 2) >> 24, 0xFFu);                       // red
  EXPECT_NEAR((PixelAt(5, 2) >> 16) & 0xFF, 6 * 255 / 8, 1u);  // green of vertex 5
}

// A square of two indexed triangles that share two corners covers the whole target.
TEST_F(IndexedDrawTest, IndexedTrianglesShareTheirCorners) {
  BindVertices({{{-1, -1, 0.5f, 1}, kBlue}, {{-1, 1, 0.5f, 1}, kBlue}, {{1, 1, 0.5f, 1}, kBlue},
                {{1, -1, 0.5f, 1}, kBlue}});
  BindIndices({0, 1, 2, 0, 2, 3}, false);  // clockwise, so neither is culled
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  device()->DrawIndexed(6, 0, 0);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlue), 0u);
}

TEST_F(IndexedDrawTest, WithoutAnIndexBufferNothingIsDrawn) {
  BindPoints();
  BindIndices({1, 2}, false);
  device()->IASetIndexBuffer(nullptr, DXGI_FORMAT_UNKNOWN, 0);
  device()->DrawIndexed(2, 0, 0);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);
}

// A vertex buffer is not an index buffer, and indices have no other formats.
TEST_F(IndexedDrawTest, UnsuitableIndexBuffersAreNotBound) {
  BindPoints();
  BindIndices({1, 2}, false, 0, D3D10_BIND_VERTEX_BUFFER);
  device()->DrawIndexed(2, 0, 0);
  BindIndices({1, 2}, false);
  ID3D10Buffer* bound = nullptr;
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  UINT offset = 1;
  device()->IAGetIndexBuffer(&bound, &format, &offset);
  ASSERT_NE(bound, nullptr);
  device()->IASetIndexBuffer(bound, DXGI_FORMAT_R32_FLOAT, 0);
  bound->Release();
  device()->DrawIndexed(2, 0, 0);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 0u);
  device()->IAGetIndexBuffer(&bound, &format, &offset);
  EXPECT_EQ(bound, nullptr);
  EXPECT_EQ(format, DXGI_FORMAT_UNKNOWN);
}

// A draw with a base vertex leaves the next plain draw reading from the buffer's start.
TEST_F(IndexedDrawTest, ABaseVertexDoesNotOutliveItsDraw) {
  BindPoints();
  BindIndices({0}, false);
  device()->DrawIndexed(1, 0, 3);
  device()->Draw(1, 0);
  EXPECT_EQ(LitPoints(), (std::vector<UINT>{0, 3}));
}

}  // namespace
