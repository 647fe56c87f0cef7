// Buffers: the initial data is copied during creation; dynamic buffers map for writing.
#include "device_fixture.h"

namespace {

using BufferTest = DeviceTest;

// Fills vertex buffers at creation, by mapping or by a partial update, then draws them as points
// and reads pixels to see which bytes the device really used. The fixture has already bound a
// layout and program, so a test only has to bind its buffer to slot 0 here and draw. The caller
// keeps its own reference and must still release it. The last part checks descriptions that
// creation must refuse.
void BindVertexBuffer(ID3D10Device* device, ID3D10Buffer* buffer) {
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  device->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
}

TEST_F(BufferTest, InitialDataIsCopiedDuringCreation) {
  std::vector<Vertex> vertices{AtPixel(kFullViewport, 3, 3, 0.5f, kRed)};
  ID3D10Buffer* buffer = CreateVertexBuffer(vertices, D3D10_USAGE_DEFAULT);
  // The source is overwritten and then given up before the draw. A device that kept the pointer
  // and read it late would miss the red point at (3, 3).
  vertices[0] = AtPixel(kFullViewport, 10, 10, 0.5f, kGreen);
  vertices.clear();
  vertices.shrink_to_fit();
  BindVertexBuffer(device(), buffer);
  device()->Draw(1, 0);
  EXPECT_EQ(PixelAt(3, 3), kOpaqueRed);
  EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u);
  buffer->Release();
}

TEST_F(BufferTest, DynamicBufferTakesWhatIsWrittenWhileMapped) {
  ID3D10Buffer* buffer =
      CreateVertexBuffer({AtPixel(kFullViewport, 1, 1, 0.5f, kRed)}, D3D10_USAGE_DYNAMIC);
  BindVertexBuffer(device(), buffer);
  // The point moves along row 7 through columns 4, 5 and 6, so stale contents from creation or an
  // earlier frame would light the wrong pixel.
  for (UINT frame = 0; frame < 3; ++frame) {
    void* data = nullptr;
    // Discarding leaves the old contents undefined, so the whole vertex is written again each
    // time.
    ASSERT_EQ(buffer->Map(D3D10_MAP_WRITE_DISCARD, 0, &data), S_OK);
    *static_cast<Vertex*>(data) = AtPixel(kFullViewport, 4 + frame, 7, 0.5f, kBlue);
    buffer->Unmap();
    // Without this clear the previous frame's point would remain and the count would be 2.
    ClearTargets();
    device()->Draw(1, 0);
    EXPECT_EQ(PixelAt(4 + frame, 7), kOpaqueBlue) << frame;
    EXPECT_EQ(CountPixelsOtherThan(kOpaqueBlack), 1u) << frame;
  }
  buffer->Release();
}

TEST_F(BufferTest, WriteNoOverwriteKeepsTheRestOfTheBuffer) {
  ID3D10Buffer* buffer = CreateVertexBuffer(
      {AtPixel(kFullViewport, 1, 1, 0.5f, kRed), AtPixel(kFullViewport, 2, 2, 0.5f, kRed)},
      D3D10_USAGE_DYNAMIC);
  void* data = nullptr;
  ASSERT_EQ(buffer->Map(D3D10_MAP_WRITE_NO_OVERWRITE, 0, &data), S_OK);
  // Writes only bytes 48 to 63. The first vertex and the second one's position must survive from
  // creation for both points to land.
  static_cast<Vertex*>(data)[1].color = kGreen;
  buffer->Unmap();
  BindVertexBuffer(device(), buffer);
  device()->Draw(2, 0);
  EXPECT_EQ(PixelAt(1, 1), kOpaqueRed);
  EXPECT_EQ(PixelAt(2, 2), kOpaqueGreen);
  buffer->Release();
}

TEST_F(BufferTest, OnlyDynamicBuffersMap) {
  ID3D10Buffer* immutable = CreateVertexBuffer({AtPixel(kFullViewport, 1, 1, 0.5f, kRed)});
  // Starts as a non-null address, so the null check below proves that the failed Map cleared it.
  void* data = &data;
  EXPECT_EQ(immutable->Map(D3D10_MAP_WRITE_DISCARD, 0, &data), E_INVALIDARG);
  EXPECT_EQ(data, nullptr);
  immutable->Release();
}

TEST_F(BufferTest, UpdateSubresourceRewritesPartOfADefaultBuffer) {
  ID3D10Buffer* buffer = CreateVertexBuffer(
      {AtPixel(kFullViewport, 1, 1, 0.5f, kRed), AtPixel(kFullViewport, 2, 2, 0.5f, kRed)},
      D3D10_USAGE_DEFAULT);
  const Vertex moved = AtPixel(kFullViewport, 9, 9, 0.5f, kGreen);
  // For a buffer the box's left and right are byte offsets, with right exclusive: 32 to 64 is the
  // second vertex. The other extents must still be 0 to 1, or the box would be empty.
  const D3D10_BOX secondVertex{sizeof(Vertex), 0, 0, 2 * sizeof(Vertex), 1, 1};
  device()->UpdateSubresource(buffer, 0, &secondVertex, &moved, 0, 0);
  BindVertexBuffer(device(), buffer);
  device()->Draw(2, 0);
  EXPECT_EQ(PixelAt(1, 1), kOpaqueRed);
  EXPECT_EQ(PixelAt(9, 9), kOpaqueGreen);
  // The second vertex has moved away, so nothing is drawn at its old pixel.
  EXPECT_EQ(PixelAt(2, 2), kOpaqueBlack);
  buffer->Release();
}

struct RefusedBuffer {
  const char* name;
  D3D10_BUFFER_DESC desc;
  bool withData;
};

// googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RefusedBuffer& c, std::ostream* out) { *out << c.name; }

class RefusedBufferTest : public DeviceTest,
                          public ::testing::WithParamInterface<RefusedBuffer> {};

// Accepts any failure code, since a failed HRESULT is negative. The one vertex of data is 32
// bytes, matching the size in the non-empty descriptions.
TEST_P(RefusedBufferTest, FailsWithoutABuffer) {
  const Vertex vertex{};
  const D3D10_SUBRESOURCE_DATA data{&vertex, 0, 0};
  ID3D10Buffer* buffer = nullptr;
  EXPECT_LT(device()->CreateBuffer(&GetParam().desc, GetParam().withData ? &data : nullptr,
                                   &buffer),
            0);
  EXPECT_EQ(buffer, nullptr);
}

// Each case is one change away from a valid request, so a refusal points at a single rule. The
// names become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RefusedBufferTest,
    ::testing::Values(
        RefusedBuffer{"ImmutableWithoutData",
                      {32, D3D10_USAGE_IMMUTABLE, D3D10_BIND_VERTEX_BUFFER, 0, 0}, false},
        RefusedBuffer{"Empty", {0, D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER, 0, 0}, true},
        RefusedBuffer{"DynamicWithoutCpuWrite",
                      {32, D3D10_USAGE_DYNAMIC, D3D10_BIND_VERTEX_BUFFER, 0, 0}, true},
        RefusedBuffer{"DefaultWithCpuWrite",
                      {32, D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER,
                       D3D10_CPU_ACCESS_WRITE, 0},
                      true},
        RefusedBuffer{"NoBindFlags", {32, D3D10_USAGE_DEFAULT, 0, 0, 0}, true}),
    [](const ::testing::TestParamInfo<RefusedBuffer>& info) { return info.param.name; });

}  // namespace
