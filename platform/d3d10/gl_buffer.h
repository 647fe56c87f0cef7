// ID3D10Buffer on a GL buffer object; Map of a dynamic buffer maps the GL buffer.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/ref_counted.h"

class GlBuffer final : public DeviceChild<ID3D10Buffer> {
 public:
  GlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC& desc, GLuint name);

  void GetDesc(D3D10_BUFFER_DESC* desc) override;
  HRESULT Map(D3D10_MAP mapType, UINT mapFlags, void** data) override;
  void Unmap() override;

  GLuint name() const { return name_; }
  const D3D10_BUFFER_DESC& desc() const { return desc_; }

  // Writes size bytes at offset (UpdateSubresource on a default-usage buffer).
  void write(UINT offset, UINT size, const void* data);

 private:
  ~GlBuffer() override;

  D3D10_BUFFER_DESC desc_;
  GLuint name_;
  bool mapped_ = false;
};

// ID3D10Device::CreateBuffer: vertex, index and constant buffers of default, immutable and
// dynamic usage; the initial data is copied before it returns.
HRESULT CreateGlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC* desc,
                       const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Buffer** buffer);
