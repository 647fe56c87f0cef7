// Moving data between resources: UpdateSubresource and CopyResource (read-back included).
#include <algorithm>
#include <cstring>

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_device.h"
#include "platform/d3d10/gl_framebuffer.h"

namespace {

// Moves bytes between caller memory, CPU-side pixel stores and GL objects. UpdateSubresource and
// CopyResource find out by dynamic_cast whether they were given buffers or textures, then hand
// over to a helper that checks size, usage and format before it touches GL. Refused requests are
// reported and leave the destination as it was, since neither entry point returns a status.
// Read-back is the longest path: pixels pass through a framebuffer into the destination's memory,
// and are then put into Direct3D's row order and depth-stencil layout in place.
void UpdateBuffer(GlBuffer& buffer, UINT subresource, const D3D10_BOX* box, const void* data) {
  const UINT size = buffer.desc().ByteWidth;
  // For a buffer the box counts bytes, and only left and right matter: left 16 and right 48 write
  // 32 bytes at offset 16. The data pointer stands for the first byte of the box, not of the
  // buffer.
  const UINT begin = box != nullptr ? box->left : 0;
  const UINT end = box != nullptr ? box->right : size;
  if (begin >= end) return;  // an empty box updates nothing
  // With begin < end already known, end <= size is enough to keep the whole range inside the
  // buffer.
  if (buffer.desc().Usage != D3D10_USAGE_DEFAULT || subresource != 0 || end > size) {
    ReportDeviceError("UpdateSubresource: only default-usage buffers update, within their "
                      "%u bytes (asked for %u..%u)", size, begin, end);
    return;
  }
  buffer.write(begin, end - begin, data);
}

// The subresource index serves directly as the mip level, and front and back of the box are not
// looked at.
void UpdateTexture(GlTexture& texture, UINT level, const D3D10_BOX* box, const void* data,
                   UINT rowPitch) {
  if (texture.storage() != TextureStorage::GlTexture ||
      texture.desc().Usage != D3D10_USAGE_DEFAULT || level >= texture.desc().MipLevels) {
    ReportDeviceError("UpdateSubresource: only default-usage textures update (level %u)", level);
    return;
  }
  const D3D10_BOX whole{0, 0, 0, texture.levelWidth(level), texture.levelHeight(level), 1};
  const D3D10_BOX& area = box != nullptr ? *box : whole;
  // Must come before the subtractions below: the box fields are unsigned, so a reversed box would
  // wrap to a huge width or height.
  if (area.left >= area.right || area.top >= area.bottom) return;
  if (area.right > whole.right || area.bottom > whole.bottom) {
    ReportDeviceError("UpdateSubresource: the box reaches outside the %u x %u level", whole.right,
                      whole.bottom);
    return;
  }
  texture.uploadRows(level, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     data, rowPitch);
  GlSucceeded("UpdateSubresource: writing the texture");
}

// GL_UNSIGNED_INT_24_8 puts depth in the high 24 bits; D24_UNORM_S8_UINT in the low ones.
void DepthStencilWordsToDirect3D(std::vector<unsigned char>& pixels) {
  for (std::size_t at = 0; at + 4 <= pixels.size(); at += 4) {
    std::uint32_t word = 0;
    // memcpy reads and writes the word without assuming that the byte vector is aligned for it.
    std::memcpy(&word, &pixels[at], 4);
    // A rotation right by 8 bits: depth 0xFFFFFF with stencil 0x01 arrives as 0xFFFFFF01 and
    // leaves as 0x01FFFFFF.
    word = (word >> 8) | (word << 24);
    std::memcpy(&pixels[at], &word, 4);
  }
}

// Swaps rows in place from both ends inwards: of 3 rows, 0 and 2 change places and row 1 stays.
// The height must be at least 1, because height - 1 is unsigned.
void FlipRows(std::vector<unsigned char>& pixels, UINT rowPitch, UINT height) {
  for (UINT top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top) * rowPitch,
                     pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * rowPitch,
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * rowPitch);
  }
}

}  // namespace

void GlDevice::UpdateSubresource(ID3D10Resource* resource, UINT subresource, const D3D10_BOX* box,
                                 const void* data, UINT rowPitch, UINT /*depthPitch*/) {
  if (resource == nullptr || data == nullptr) return;
  // GL holds an error until it is read, so older ones are dealt with first; otherwise the check
  // after the write could blame this call for them.
  ReportEarlierGlErrors("UpdateSubresource");
  if (auto* buffer = dynamic_cast<GlBuffer*>(resource)) {
    UpdateBuffer(*buffer, subresource, box, data);
  } else if (auto* texture = dynamic_cast<GlTexture*>(resource)) {
    UpdateTexture(*texture, subresource, box, data, rowPitch);
  }
}

// Copying a resource onto itself, or with a null on either side, does nothing and reports nothing.
void GlDevice::CopyResource(ID3D10Resource* destination, ID3D10Resource* source) {
  if (destination == nullptr || source == nullptr || destination == source) return;
  ReportEarlierGlErrors("CopyResource");
  auto* destinationBuffer = dynamic_cast<GlBuffer*>(destination);
  auto* sourceBuffer = dynamic_cast<GlBuffer*>(source);
  auto* destinationTexture = dynamic_cast<GlTexture*>(destination);
  auto* sourceTexture = dynamic_cast<GlTexture*>(source);
  if (destinationBuffer != nullptr && sourceBuffer != nullptr) {
    copyBuffer(*destinationBuffer, *sourceBuffer);
  } else if (destinationTexture != nullptr && sourceTexture != nullptr) {
    copyTexture(*destinationTexture, *sourceTexture);
  } else {
    ReportDeviceError("CopyResource: the resources are not two buffers or two textures");
  }
}

void GlDevice::copyBuffer(GlBuffer& destination, GlBuffer& source) {
  const UINT size = source.desc().ByteWidth;
  if (destination.desc().ByteWidth != size ||
      destination.desc().Usage != D3D10_USAGE_DEFAULT) {
    ReportDeviceError("CopyResource: buffers must have one size, into a default-usage buffer");
    return;
  }
  // The copy targets exist for this purpose, so the vertex and index buffer bindings stay
  // untouched.
  glBindBuffer(GL_COPY_READ_BUFFER, source.name());
  glBindBuffer(GL_COPY_WRITE_BUFFER, destination.name());
  glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  GlSucceeded("CopyResource: copying the buffer");
}

// Chooses the route by where each side's pixels live. Equal size and format are required first, so
// no route has to scale or convert between formats.
void GlDevice::copyTexture(GlTexture& destination, GlTexture& source) {
  const D3D10_TEXTURE2D_DESC& to = destination.desc();
  const D3D10_TEXTURE2D_DESC& from = source.desc();
  if (to.Width != from.Width || to.Height != from.Height || to.Format != from.Format ||
      to.MipLevels != 1 || from.MipLevels != 1 || to.Usage == D3D10_USAGE_IMMUTABLE) {
    ReportDeviceError("CopyResource: textures must have one size, format and mip level, into "
                      "a mutable texture");
    return;
  }
  const bool intoMemory = destination.storage() == TextureStorage::CpuMemory;
  const bool fromMemory = source.storage() == TextureStorage::CpuMemory;
  if (intoMemory && fromMemory) {
    destination.cpuPixels() = source.cpuPixels();
  } else if (intoMemory) {
    copyTextureToMemory(source, destination);
  } else if (fromMemory && destination.storage() == TextureStorage::GlTexture) {
    destination.uploadRows(0, 0, 0, to.Width, to.Height, source.cpuPixels().data(),
                           source.rowPitch());
    GlSucceeded("CopyResource: uploading the texture");
  } else {
    // Also reached when memory is the source but the destination is not a plain GL texture, such
    // as the window's buffer.
    ReportDeviceError("CopyResource: copies between two GPU textures are not supported");
  }
}

// A texture is read by attaching it to readFramebuffer_, while the window's buffer is read from
// framebuffer 0.
void GlDevice::copyTextureToMemory(GlTexture& source, GlTexture& destination) {
  const GlTextureFormat& format = source.format();
  const GLenum attachment = AttachmentPoint(format, 0);
  if (source.isWindowBuffer()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (!format.depth) glReadBuffer(GL_BACK);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    AttachTexture(GL_READ_FRAMEBUFFER, attachment, source.name());
    // The read buffer setting stays with the framebuffer object, so it is set on each read. A
    // depth texture leaves no colour attachment to read, hence GL_NONE.
    glReadBuffer(format.depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
  }
  std::vector<unsigned char>& pixels = destination.cpuPixels();
  if (FramebufferIsComplete(GL_READ_FRAMEBUFFER, "CopyResource")) {
    // Packs rows with no padding. At GL's default alignment of 4, a row of 5 one-byte pixels would
    // take 8 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, static_cast<GLsizei>(source.desc().Width),
                 static_cast<GLsizei>(source.desc().Height), format.pixelFormat,
                 format.pixelType, pixels.data());
  }
  // The framebuffer object is reused, so a depth texture left attached would still be there when a
  // colour texture is read next.
  if (!source.isWindowBuffer()) AttachTexture(GL_READ_FRAMEBUFFER, attachment, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (!GlSucceeded("CopyResource: reading the texture back")) return;
  // glReadPixels delivers GL's row 0 first, which is the bottom of the picture for a source stored
  // bottom-up; Direct3D wants the top row first.
  if (source.rowsBottomUp()) FlipRows(pixels, destination.rowPitch(), source.desc().Height);
  if (format.stencil) DepthStencilWordsToDirect3D(pixels);
}
