// ID3DX10Sprite on the device: quads are buffered, turned into two triangles each, written
// to the front of a vertex buffer (only as many vertices as the batch has: the browser's
// device copies whatever is written or mapped across to the GPU process), and drawn
// through the built-in effect, one draw per run of quads sharing a texture (plain quads
// join any run) and never more than the batch size per draw.
#include "platform/d3dx10/font/sprite.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <vector>

#include "platform/d3d10/ref_counted.h"
#include "platform/d3dx10/font/device_state_snapshot.h"
#include "platform/d3dx10/font/sprite_effect.h"

namespace {

// Collects quads between Begin and End and turns them into draw calls. DrawSpritesBuffered copies
// quads into batch_ and calls Flush when the batch is full; Flush uploads the vertices of the
// whole batch once, then DrawRuns issues its draws from that one buffer, and End flushes the
// remainder. The viewport read in Begin fixes the pixel-to-clip scale until the next Begin.
// CreateDeviceObjects has to succeed before a sprite is handed out, because the drawing path uses
// the effect, the buffer and the white view without checking them.
constexpr UINT kDefaultBatchSize = 1024;
// Two separate triangles without an index buffer, so the two corners on the shared diagonal are
// written twice.
constexpr UINT kVerticesPerQuad = 6;

class Sprite final : public RefCounted<ID3DX10Sprite> {
 public:
  // batchSize must not be 0: the full-batch test compares for equality after a push, so 0 would
  // never match. D3DX10CreateSprite substitutes the default first.
  Sprite(ID3D10Device* device, UINT batchSize) : device_(device), batchSize_(batchSize) {
    device_->AddRef();
  }

  HRESULT CreateDeviceObjects();

  HRESULT Begin(UINT flags) override;
  HRESULT DrawSpritesBuffered(const SpriteQuad* quads, UINT count) override;
  HRESULT Flush() override;
  HRESULT End() override;
  HRESULT GetDevice(ID3D10Device** device) override;

 private:
  ~Sprite() override;
  HRESULT CreateVertexBuffer();
  HRESULT CreateWhiteTexture();
  void WriteVertices();
  void AppendQuadVertices(const SpriteQuad& quad, SpriteVertex* out) const;
  HRESULT DrawRuns();

  ID3D10Device* device_;
  UINT batchSize_;
  std::shared_ptr<const SpriteEffect> effect_;  // shared with the device's other sprites
  ID3D10Buffer* vertexBuffer_ = nullptr;
  ID3D10Texture2D* whiteTexture_ = nullptr;
  ID3D10ShaderResourceView* whiteView_ = nullptr;
  std::vector<SpriteQuad> batch_;
  std::vector<SpriteVertex> vertices_;  // the batch's, reused from one flush to the next
  DeviceStateSnapshot savedState_;
  D3D10_VIEWPORT viewport_{};
  bool open_ = false;
  bool restoreState_ = false;
};

// Also reached when creation failed part-way, so some pointers may still be null here. Quads still
// buffered are dropped undrawn. The device reference goes last, after the objects made from that
// device.
Sprite::~Sprite() {
  savedState_.Clear();
  effect_.reset();
  SafeRelease(vertexBuffer_);
  SafeRelease(whiteView_);
  SafeRelease(whiteTexture_);
  device_->Release();
}

HRESULT Sprite::CreateDeviceObjects() {
  HRESULT result = S_OK;
  effect_ = SharedSpriteEffect(device_, &result);
  if (SUCCEEDED(result)) result = CreateVertexBuffer();
  if (SUCCEEDED(result)) result = CreateWhiteTexture();
  // The batch size only limits growth; the memory reserved up front is capped. A size of 5000
  // reserves room for 1024 quads, and the vectors grow if more arrive.
  if (SUCCEEDED(result)) batch_.reserve(std::min(batchSize_, kDefaultBatchSize));
  if (SUCCEEDED(result)) vertices_.reserve(batch_.capacity() * kVerticesPerQuad);
  return result;
}

// Sized for a full batch: a SpriteVertex is nine floats, 36 bytes, so a quad takes 216 bytes and
// the default 1024 quads take 221184.
HRESULT Sprite::CreateVertexBuffer() {
  const std::size_t bytes = std::size_t{batchSize_} * kVerticesPerQuad * sizeof(SpriteVertex);
  if (bytes > std::numeric_limits<UINT>::max()) {
    std::fprintf(stderr, "D3DX10CreateSprite: a batch of %u quads is too large\n", batchSize_);
    return E_INVALIDARG;
  }
  // Default usage, because WriteVertices fills the buffer with UpdateSubresource, which Direct3D
  // 10 does not allow on dynamic or immutable resources.
  const D3D10_BUFFER_DESC desc{static_cast<UINT>(bytes), D3D10_USAGE_DEFAULT,
                               D3D10_BIND_VERTEX_BUFFER, 0, 0};
  return device_->CreateBuffer(&desc, nullptr, &vertexBuffer_);
}

// Bound for a run of plain quads only, so the pass never samples an empty slot.
HRESULT Sprite::CreateWhiteTexture() {
  const std::uint32_t white = 0xFFFFFFFF;
  const D3D10_TEXTURE2D_DESC desc{1,
                                  1,
                                  1,
                                  1,
                                  DXGI_FORMAT_R8G8B8A8_UNORM,
                                  {1, 0},
                                  D3D10_USAGE_IMMUTABLE,
                                  D3D10_BIND_SHADER_RESOURCE,
                                  0,
                                  0};
  const D3D10_SUBRESOURCE_DATA data{&white, sizeof(white), 0};
  HRESULT result = device_->CreateTexture2D(&desc, &data, &whiteTexture_);
  if (SUCCEEDED(result))
    result = device_->CreateShaderResourceView(whiteTexture_, nullptr, &whiteView_);
  return result;
}

// A refused call leaves open_ and restoreState_ as they were, so a second Begin does not disturb
// the batch already open.
HRESULT Sprite::Begin(UINT flags) {
  if ((flags & ~D3DX10_SPRITE_SAVE_STATE) != 0) {
    std::fprintf(stderr, "ID3DX10Sprite::Begin: unsupported flags 0x%x\n", flags);
    return E_INVALIDARG;
  }
  if (open_) {
    std::fprintf(stderr, "ID3DX10Sprite::Begin: a batch is already open\n");
    return E_FAIL;
  }
  // The count goes in as the room available and comes back as the number of viewports bound. Zero
  // sizes are refused too, since AppendQuadVertices divides by them.
  UINT viewportCount = 1;
  device_->RSGetViewports(&viewportCount, &viewport_);
  if (viewportCount == 0 || viewport_.Width == 0 || viewport_.Height == 0) {
    std::fprintf(stderr, "ID3DX10Sprite::Begin: no viewport is set\n");
    return E_FAIL;
  }
  restoreState_ = (flags & D3DX10_SPRITE_SAVE_STATE) != 0;
  // Captured before any drawing, because DrawRuns overwrites the input layout, vertex buffer and
  // topology, and the pass sets the blend, depth and rasterizer states.
  if (restoreState_) savedState_.Capture(device_);
  open_ = true;
  return S_OK;
}

// With a batch size of 4, ten quads cause flushes after the fourth and the eighth, and two stay
// buffered. If a flush fails, the quads after that point are not added.
HRESULT Sprite::DrawSpritesBuffered(const SpriteQuad* quads, UINT count) {
  if (!open_) {
    std::fprintf(stderr, "ID3DX10Sprite::DrawSpritesBuffered: called outside Begin/End\n");
    return E_FAIL;
  }
  if (quads == nullptr && count > 0) return E_POINTER;
  for (UINT i = 0; i < count; ++i) {
    batch_.push_back(quads[i]);
    if (batch_.size() == batchSize_) {
      const HRESULT result = Flush();
      if (FAILED(result)) return result;
    }
  }
  return S_OK;
}

// The batch is emptied even when drawing fails, so failed quads are not retried and batch_ never
// outgrows the vertex buffer.
HRESULT Sprite::Flush() {
  if (!open_) return E_FAIL;
  if (batch_.empty()) return S_OK;
  WriteVertices();
  const HRESULT result = DrawRuns();
  batch_.clear();
  return result;
}

HRESULT Sprite::End() {
  if (!open_) return E_FAIL;
  // Flush refuses a closed batch, so it must run before open_ is cleared. Its failure is returned
  // only after the state is restored and the batch closed.
  const HRESULT result = Flush();
  if (restoreState_) savedState_.Restore(device_);
  open_ = false;
  return result;
}

HRESULT Sprite::GetDevice(ID3D10Device** device) {
  if (device == nullptr) return E_POINTER;
  device_->AddRef();
  *device = device_;
  return S_OK;
}

void Sprite::WriteVertices() {
  vertices_.resize(batch_.size() * kVerticesPerQuad);
  SpriteVertex* vertices = vertices_.data();
  for (const SpriteQuad& quad : batch_) {
    AppendQuadVertices(quad, vertices);
    vertices += kVerticesPerQuad;
  }
  const auto bytes = static_cast<UINT>(vertices_.size() * sizeof(SpriteVertex));
  // For a buffer the box counts bytes from left to right, and the other two dimensions are 0 to 1.
  // Three quads give 18 vertices, so bytes 0 to 648 are written.
  const D3D10_BOX written{0, 0, 0, bytes, 1, 1};
  device_->UpdateSubresource(vertexBuffer_, 0, &written, vertices_.data(), 0, 0);
}

// Pixels from the viewport's top-left to clip space (y up).
void Sprite::AppendQuadVertices(const SpriteQuad& quad, SpriteVertex* out) const {
  // In an 800 by 600 viewport, x = 200 becomes 200 * 2 / 800 - 1 = -0.5, and y = 150 becomes 1 -
  // 150 * 2 / 600 = 0.5.
  const float scaleX = 2.0f / static_cast<float>(viewport_.Width);
  const float scaleY = 2.0f / static_cast<float>(viewport_.Height);
  const float left = quad.left * scaleX - 1.0f;
  const float right = quad.right * scaleX - 1.0f;
  const float top = 1.0f - quad.top * scaleY;
  const float bottom = 1.0f - quad.bottom * scaleY;
  const D3DXCOLOR& c = quad.color;
  const float t = quad.texture != nullptr ? 1.0f : 0.0f;
  const SpriteVertex topLeft{left, top, quad.u0, quad.v0, c.r, c.g, c.b, c.a, t};
  const SpriteVertex topRight{right, top, quad.u1, quad.v0, c.r, c.g, c.b, c.a, t};
  const SpriteVertex bottomLeft{left, bottom, quad.u0, quad.v1, c.r, c.g, c.b, c.a, t};
  const SpriteVertex bottomRight{right, bottom, quad.u1, quad.v1, c.r, c.g, c.b, c.a, t};
  // Both triangles wind clockwise on screen and share the edge from bottom left to top right.
  out[0] = topLeft;
  out[1] = topRight;
  out[2] = bottomLeft;
  out[3] = bottomLeft;
  out[4] = topRight;
  out[5] = bottomRight;
}

HRESULT Sprite::DrawRuns() {
  const UINT stride = sizeof(SpriteVertex);
  const UINT offset = 0;
  device_->IASetInputLayout(effect_->layout);
  device_->IASetVertexBuffers(0, 1, &vertexBuffer_, &stride, &offset);
  device_->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  std::size_t runStart = 0;
  while (runStart < batch_.size()) {
    ID3D10ShaderResourceView* texture = nullptr;
    std::size_t runEnd = runStart;
    // The run takes the first non-null texture it meets and ends at a different one. Textures A,
    // null, A, B, null give two runs: quads 0 to 2 with A, then 3 and 4 with B. The first quad
    // cannot end its own run, so the outer loop always advances.
    for (; runEnd < batch_.size(); ++runEnd) {
      ID3D10ShaderResourceView* next = batch_[runEnd].texture;
      if (next == nullptr || next == texture) continue;
      if (texture != nullptr) break;
      texture = next;
    }
    // Set before Apply, which is what binds the variable's current value to the device.
    effect_->texture->SetResource(texture != nullptr ? texture : whiteView_);
    const HRESULT result = effect_->pass->Apply(0);
    if (FAILED(result)) return result;
    device_->Draw(static_cast<UINT>((runEnd - runStart) * kVerticesPerQuad),
                  static_cast<UINT>(runStart * kVerticesPerQuad));
    runStart = runEnd;
  }
  // The effect would otherwise keep the last texture alive past its owner's wishes.
  effect_->texture->SetResource(nullptr);
  return S_OK;
}

}  // namespace

HRESULT D3DX10CreateSprite(ID3D10Device* device, UINT maxBatchSize, ID3DX10Sprite** sprite) {
  if (sprite == nullptr) return E_INVALIDARG;
  *sprite = nullptr;
  if (device == nullptr) return E_INVALIDARG;
  auto* created =
      new (std::nothrow) Sprite(device, maxBatchSize == 0 ? kDefaultBatchSize : maxBatchSize);
  if (created == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = created->CreateDeviceObjects();
  if (FAILED(result)) {
    // Drops the one reference held since construction, so the destructor frees whatever was
    // created.
    created->Release();
    return result;
  }
  *sprite = created;
  return S_OK;
}
