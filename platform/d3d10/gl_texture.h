// ID3D10Texture2D: a GL texture, a staging texture in CPU memory for read-back, or one of
// the window's own buffers (framebuffer 0) that the back-buffer views stand for.
#pragma once

#include "platform/d3d10/gl_api.h"

#include <vector>

#include "platform/d3d10/gl_formats.h"
#include "platform/d3d10/ref_counted.h"

enum class TextureStorage {
  GlTexture,    // a GL texture object
  CpuMemory,    // a staging texture: only mapped and copied
  WindowColor,  // the colour buffer of framebuffer 0
  WindowDepth,  // the depth-stencil buffer of framebuffer 0
};

class GlTexture final : public DeviceChild<ID3D10Texture2D> {
 public:
  GlTexture(ID3D10Device* device, const D3D10_TEXTURE2D_DESC& desc, const GlTextureFormat& format,
            TextureStorage storage, GLuint name);

  void GetDesc(D3D10_TEXTURE2D_DESC* desc) override;
  HRESULT Map(UINT subresource, D3D10_MAP mapType, UINT mapFlags,
              D3D10_MAPPED_TEXTURE2D* mapped) override;
  void Unmap(UINT subresource) override;

  GLuint name() const { return name_; }
  const D3D10_TEXTURE2D_DESC& desc() const { return desc_; }
  const GlTextureFormat& format() const { return format_; }
  TextureStorage storage() const { return storage_; }
  bool isWindowBuffer() const {
    return storage_ == TextureStorage::WindowColor || storage_ == TextureStorage::WindowDepth;
  }
  // GL renders rows bottom-up. Textures that are rendered to (and the window's buffers)
  // keep GL's order, and every CPU transfer flips them, so their rows read top first.
  bool rowsBottomUp() const;
  UINT levelWidth(UINT level) const;
  UINT levelHeight(UINT level) const;

  // Level 0 in memory (a staging texture's contents, a dynamic texture's upload), rows top
  // first, rowPitch() bytes apart. Empty for other textures.
  std::vector<unsigned char>& cpuPixels() { return cpuPixels_; }
  UINT rowPitch() const { return desc_.Width * format_.bytesPerPixel; }

  // Writes a rectangle of a level of a GL texture; x, y from the top-left, data rows top
  // first, rowPitch bytes apart.
  void uploadRows(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data,
                  UINT rowPitch);

 private:
  ~GlTexture() override;

  D3D10_TEXTURE2D_DESC desc_;
  const GlTextureFormat& format_;
  TextureStorage storage_;
  GLuint name_;
  std::vector<unsigned char> cpuPixels_;
  bool mapped_ = false;
};

// ID3D10Device::CreateTexture2D: single-sample, one array slice; staging and dynamic
// textures have one mip level.
HRESULT CreateGlTexture2D(ID3D10Device* device, const D3D10_TEXTURE2D_DESC* desc,
                          const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Texture2D** texture);

// A texture standing for a buffer of framebuffer 0 (WindowColor or WindowDepth).
GlTexture* CreateWindowBufferTexture(ID3D10Device* device, TextureStorage storage, UINT width,
                                     UINT height);
