// Buffers: creation with their data, dynamic Map/Unmap on GL's storage, and partial writes.
#include "platform/d3d10/gl_buffer.h"

#include "platform/d3d10/gl_check.h"

namespace {

// GL_COPY_WRITE_BUFFER: a binding point that no draw state depends on.
constexpr GLenum kUploadTarget = GL_COPY_WRITE_BUFFER;

// The kinds of binding this buffer class serves; any other bit makes ValidateBufferDesc answer
// E_NOTIMPL.
constexpr UINT kSupportedBindFlags =
    D3D10_BIND_VERTEX_BUFFER | D3D10_BIND_INDEX_BUFFER | D3D10_BIND_CONSTANT_BUFFER;

// Runs before any GL object exists, so a refusal leaves nothing to undo. E_INVALIDARG marks a
// description that contradicts itself, E_NOTIMPL a Direct3D feature this device does not offer.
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
  // A single foreign bit is enough to refuse: vertex (0x1) with shader resource (0x8) is 0x9, and
  // masking out the supported 0x7 leaves 0x8.
  if ((desc.BindFlags & ~kSupportedBindFlags) != 0) {
    ReportDeviceError("CreateBuffer: bind flags 0x%x are not supported (vertex, index and "
                      "constant buffers only)", desc.BindFlags);
    return E_NOTIMPL;
  }
  const bool dynamic = desc.Usage == D3D10_USAGE_DYNAMIC;
  // A dynamic buffer must have exactly the write flag, with no read flag beside it; a buffer of
  // another usage must not have write access alone.
  if (dynamic != (desc.CPUAccessFlags == D3D10_CPU_ACCESS_WRITE)) {
    ReportDeviceError("CreateBuffer: CPU write access goes with dynamic usage, and only with it");
    return E_INVALIDARG;
  }
  if (desc.Usage == D3D10_USAGE_IMMUTABLE && (data == nullptr || data->pSysMem == nullptr)) {
    ReportDeviceError("CreateBuffer: an immutable buffer needs initial data");
    return E_INVALIDARG;
  }
  // Staging was answered above, so what is left beyond dynamic is no known usage.
  if (desc.Usage > D3D10_USAGE_DYNAMIC) {
    ReportDeviceError("CreateBuffer: unknown usage %u", desc.Usage);
    return E_INVALIDARG;
  }
  return S_OK;
}

// Only a performance hint to GL; what the caller may do with the buffer is enforced by the checks
// in this class.
GLenum UsageHint(D3D10_USAGE usage) {
  return usage == D3D10_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

}  // namespace

// Takes over the GL name, which the destructor deletes; the caller must not delete it afterwards.
GlBuffer::GlBuffer(ID3D10Device* device, const D3D10_BUFFER_DESC& desc, GLuint name)
    : DeviceChild(device), desc_(desc), name_(name) {}

GlBuffer::~GlBuffer() { glDeleteBuffers(1, &name_); }

void GlBuffer::GetDesc(D3D10_BUFFER_DESC* desc) {
  if (desc != nullptr) *desc = desc_;
}

// GL's own storage is handed out: WRITE_DISCARD gives new storage (draws still reading the
// old contents need not be waited for), WRITE_NO_OVERWRITE the buffer as it is, unsynchronised
// (the caller writes only where no pending draw reads).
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
  // Invalidating lets the driver swap in fresh storage instead of waiting; unsynchronised access
  // skips the wait but keeps the contents, which an append to a partly filled buffer relies on.
  const GLbitfield access =
      GL_MAP_WRITE_BIT | (mapType == D3D10_MAP_WRITE_DISCARD ? GL_MAP_INVALIDATE_BUFFER_BIT
                                                             : GL_MAP_UNSYNCHRONIZED_BIT);
  glBindBuffer(kUploadTarget, name_);
  void* storage = glMapBufferRange(kUploadTarget, 0, desc_.ByteWidth, access);
  // The mapping belongs to the buffer object, not to the binding point, so it survives the
  // unbinding.
  glBindBuffer(kUploadTarget, 0);
  // GlSucceeded is called for its message and to empty the error queue; its result is not needed,
  // since the null pointer already tells of the failure.
  if (storage == nullptr) {
    GlSucceeded("Buffer::Map: glMapBufferRange");
    return E_OUTOFMEMORY;
  }
  mapped_ = true;
  *data = storage;
  return S_OK;
}

// The pointer from Map is invalid from here on, and GL may again draw from the buffer.
void GlBuffer::Unmap() {
  if (!mapped_) {
    ReportDeviceError("Buffer::Unmap: the buffer is not mapped");
    return;
  }
  mapped_ = false;
  glBindBuffer(kUploadTarget, name_);
  glUnmapBuffer(kUploadTarget);
  glBindBuffer(kUploadTarget, 0);
  GlSucceeded("Buffer::Unmap");
}

// The range is not checked here: offset + size must stay within ByteWidth, and the buffer must not
// be mapped. GL refuses such a write as a whole, and the caller learns of it only through stderr.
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

  // Without initial data GL still allocates ByteWidth bytes, but their contents are undefined
  // until written.
  const void* data = initialData != nullptr ? initialData->pSysMem : nullptr;
  GLuint name = 0;
  glGenBuffers(1, &name);
  glBindBuffer(kUploadTarget, name);
  glBufferData(kUploadTarget, desc->ByteWidth, data, UsageHint(desc->Usage));
  glBindBuffer(kUploadTarget, 0);
  const HRESULT created = GlResult("CreateBuffer: glBufferData");
  // No GlBuffer owns the name yet, so it has to be deleted by hand.
  if (FAILED(created)) {
    glDeleteBuffers(1, &name);
    return created;
  }
  *buffer = new GlBuffer(device, *desc, name);
  return S_OK;
}
