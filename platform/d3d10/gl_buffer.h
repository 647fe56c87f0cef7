// ID3D10Buffer on a GL buffer object; a dynamic buffer keeps a CPU copy that Map hands out.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/d3d10/ref_counted.h"

class GlBuffer final : public DeviceChild<ID3D10Buffer> {
 public:
  // initialData: ByteWidth bytes or null.
  GlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC& desc, GLuint name,
           const void* initialData);

  void GetDesc(D3D10_BUFFER_DESC* desc) override;
  HRESULT Map(D3D10_MAP mapType, UINT mapFlags, void** data) override;
  void Unmap() override;

  GLuint name() const { return name_; }
  const D3D10_BUFFER_DESC& desc() const { return desc_; }
  bool isMapped() const { return mapped_; }

  // Writes size bytes at offset (UpdateSubresource on a default-usage buffer).
  void write(UINT offset, UINT size, const void* data);

 private:
  ~GlBuffer() override;

  D3D10_BUFFER_DESC desc_;
  GLuint name_;
  std::vector<unsigned char> mappedCopy_;  // dynamic buffers only
  D3D10_MAP mapType_ = D3D10_MAP_WRITE_DISCARD;
  bool mapped_ = false;
};

// ID3D10Device::CreateBuffer: vertex, index and constant buffers of default, immutable and
// dynamic usage; the initial data is copied before it returns.
HRESULT CreateGlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC* desc,
                       const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Buffer** buffer);
