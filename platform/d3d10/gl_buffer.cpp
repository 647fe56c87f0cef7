// Buffers: creation with their data, dynamic Map/Unmap, and partial writes.
#include "platform/d3d10/gl_buffer.h"

#include <cstring>

#include "platform/d3d10/gl_check.h"

namespace {

// GL_COPY_WRITE_BUFFER: a binding point that no draw state depends on.
constexpr GLenum kUploadTarget = GL_COPY_WRITE_BUFFER;

constexpr UINT kSupportedBindFlags =
    D3D10_BIND_VERTEX_BUFFER | D3D10_BIND_INDEX_BUFFER | D3D10_BIND_CONSTANT_BUFFER;

HRESULT ValidateBufferDesc(const D3D10_BUFFER_DESC& desc, const D3D10_SUBRESOURCE_DATA* data) {
  if (desc.ByteWidth == 0) {
    ReportDeviceError("CreateBuffer: ByteWidth is 0");
    return E_INVALIDARG;
  }
  if (desc.Usage == D3D10_USAGE_STAGING) {
    ReportDeviceError("CreateBuffer: staging buffers are not supported");
    return E_NOTIMPL;
  }
  if (desc.BindFlags == 0) {
    ReportDeviceError("CreateBuffer: a buffer needs bind flags");
    return E_INVALIDARG;
  }
  if ((desc.BindFlags & ~kSupportedBindFlags) != 0) {
    ReportDeviceError("CreateBuffer: bind flags 0x%x are not supported (vertex, index and "
                      "constant buffers only)", desc.BindFlags);
    return E_NOTIMPL;
  }
  const bool dynamic = desc.Usage == D3D10_USAGE_DYNAMIC;
  if (dynamic != (desc.CPUAccessFlags == D3D10_CPU_ACCESS_WRITE)) {
    ReportDeviceError("CreateBuffer: CPU write access goes with dynamic usage, and only with it");
    return E_INVALIDARG;
  }
  if (desc.Usage == D3D10_USAGE_IMMUTABLE && (data == nullptr || data->pSysMem == nullptr)) {
    ReportDeviceError("CreateBuffer: an immutable buffer needs initial data");
    return E_INVALIDARG;
  }
  if (desc.Usage > D3D10_USAGE_DYNAMIC) {
    ReportDeviceError("CreateBuffer: unknown usage %u", desc.Usage);
    return E_INVALIDARG;
  }
  return S_OK;
}

GLenum UsageHint(D3D10_USAGE usage) {
  return usage == D3D10_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

}  // namespace

GlBuffer::GlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC& desc, GLuint name,
                   const void* initialData)
    : DeviceChild(device), desc_(desc), name_(name) {
  if (desc.Usage != D3D10_USAGE_DYNAMIC) return;
  // WRITE_NO_OVERWRITE keeps what the buffer held, so the copy starts as the buffer does.
  mappedCopy_.resize(desc.ByteWidth);
  if (initialData != nullptr) std::memcpy(mappedCopy_.data(), initialData, desc.ByteWidth);
}

GlBuffer::~GlBuffer() { glDeleteBuffers(1, &name_); }

void GlBuffer::GetDesc(D3D10_BUFFER_DESC* desc) {
  if (desc != nullptr) *desc = desc_;
}

HRESULT GlBuffer::Map(D3D10_MAP mapType, UINT /*mapFlags*/, void** data) {
  if (data == nullptr) return E_INVALIDARG;
  *data = nullptr;
  if (desc_.Usage != D3D10_USAGE_DYNAMIC ||
      (mapType != D3D10_MAP_WRITE_DISCARD && mapType != D3D10_MAP_WRITE_NO_OVERWRITE)) {
    ReportDeviceError("Buffer::Map: only dynamic buffers map, for WRITE_DISCARD or "
                      "WRITE_NO_OVERWRITE (map type %u)", mapType);
    return E_INVALIDARG;
  }
  if (mapped_) {
    ReportDeviceError("Buffer::Map: the buffer is already mapped");
    return E_INVALIDARG;
  }
  mapped_ = true;
  mapType_ = mapType;
  *data = mappedCopy_.data();
  return S_OK;
}

void GlBuffer::Unmap() {
  if (!mapped_) {
    ReportDeviceError("Buffer::Unmap: the buffer is not mapped");
    return;
  }
  mapped_ = false;
  glBindBuffer(kUploadTarget, name_);
  if (mapType_ == D3D10_MAP_WRITE_DISCARD) {
    // New storage: draws still reading the old contents need not be waited for.
    glBufferData(kUploadTarget, desc_.ByteWidth, mappedCopy_.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(kUploadTarget, 0, desc_.ByteWidth, mappedCopy_.data());
  }
  glBindBuffer(kUploadTarget, 0);
  GlSucceeded("Buffer::Unmap: uploading the buffer");
}

void GlBuffer::write(UINT offset, UINT size, const void* data) {
  glBindBuffer(kUploadTarget, name_);
  glBufferSubData(kUploadTarget, offset, size, data);
  glBindBuffer(kUploadTarget, 0);
  GlSucceeded("UpdateSubresource: writing the buffer");
}

HRESULT CreateGlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC* desc,
                       const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Buffer** buffer) {
  if (desc == nullptr || buffer == nullptr) return E_INVALIDARG;
  *buffer = nullptr;
  const HRESULT valid = ValidateBufferDesc(*desc, initialData);
  if (FAILED(valid)) return valid;

  const void* data = initialData != nullptr ? initialData->pSysMem : nullptr;
  GLuint name = 0;
  glGenBuffers(1, &name);
  glBindBuffer(kUploadTarget, name);
  glBufferData(kUploadTarget, desc->ByteWidth, data, UsageHint(desc->Usage));
  glBindBuffer(kUploadTarget, 0);
  const HRESULT created = GlResult("CreateBuffer: glBufferData");
  if (FAILED(created)) {
    glDeleteBuffers(1, &name);
    return created;
  }
  *buffer = new GlBuffer(device, *desc, name, data);
  return S_OK;
}
