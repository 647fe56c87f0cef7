// 2D textures: validation, GL storage and uploads, and Map/Unmap of staging and dynamic ones.
#include "platform/d3d10/gl_texture.h"

#include <algorithm>
#include <bit>

#include "platform/d3d10/gl_check.h"

namespace {

// Builds Direct3D 10 textures on OpenGL and moves pixels between CPU memory and GL. Creation fills
// in the mip count, looks up the format and runs the size, binding and usage checks before it
// makes a GlTexture, which gets a GL name or, for staging, memory alone. Dynamic textures have
// both: Map hands out cpuPixels_ and Unmap sends it to GL through uploadRows, which also takes
// initial data. Levels must be allocated before uploadRows can fill them, and creation needs a
// current GL context.
constexpr UINT kSupportedBindFlags =
    D3D10_BIND_SHADER_RESOURCE | D3D10_BIND_RENDER_TARGET | D3D10_BIND_DEPTH_STENCIL;

// Halving the longer side down to 1 takes as many levels as that side has binary digits: 256 x 64
// gives bit_width(256) = 9.
UINT FullMipChain(UINT width, UINT height) {
  return static_cast<UINT>(std::bit_width(std::max(width, height)));
}

HRESULT ValidateSize(const D3D10_TEXTURE2D_DESC& desc) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (desc.Width == 0 || desc.Height == 0 || desc.Width > static_cast<UINT>(maxSize) ||
      desc.Height > static_cast<UINT>(maxSize)) {
    ReportDeviceError("CreateTexture2D: %u x %u is outside 1..%d", desc.Width, desc.Height,
                      maxSize);
    return E_INVALIDARG;
  }
  // A 4 x 4 texture has 3 levels (4, 2, 1), so asking for 4 fails here. A shorter chain passes,
  // because AllocateLevels limits sampling to the levels that exist.
  if (desc.MipLevels > FullMipChain(desc.Width, desc.Height)) {
    ReportDeviceError("CreateTexture2D: %u mip levels are more than %u x %u has", desc.MipLevels,
                      desc.Width, desc.Height);
    return E_INVALIDARG;
  }
  if (desc.ArraySize != 1 || desc.SampleDesc.Count != 1) {
    ReportDeviceError("CreateTexture2D: texture arrays and multisampled textures are not "
                      "supported (array size %u, %u samples)", desc.ArraySize,
                      desc.SampleDesc.Count);
    return E_NOTIMPL;
  }
  return S_OK;
}

HRESULT ValidateBindings(const D3D10_TEXTURE2D_DESC& desc, const GlTextureFormat& format) {
  if ((desc.BindFlags & ~kSupportedBindFlags) != 0) {
    ReportDeviceError("CreateTexture2D: bind flags 0x%x do not apply to a texture",
                      desc.BindFlags);
    return E_INVALIDARG;
  }
  if (format.alphaOnly && (desc.BindFlags & D3D10_BIND_RENDER_TARGET) != 0) {
    // Kept in GL's red channel, it would take a shader's red output instead of its alpha.
    ReportDeviceError("CreateTexture2D: A8_UNORM render targets are not supported");
    return E_NOTIMPL;
  }
  const bool boundAsDepth = (desc.BindFlags & D3D10_BIND_DEPTH_STENCIL) != 0;
  // A depth format may be bound as depth alone or not at all, so depth plus shader resource is
  // refused. Flags of 0 must pass because ValidateUsage demands them for staging textures.
  if (format.depth ? desc.BindFlags != D3D10_BIND_DEPTH_STENCIL && desc.BindFlags != 0
                   : boundAsDepth) {
    ReportDeviceError("CreateTexture2D: format %u cannot be bound with flags 0x%x", desc.Format,
                      desc.BindFlags);
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT ValidateUsage(const D3D10_TEXTURE2D_DESC& desc, const D3D10_SUBRESOURCE_DATA* data) {
  // Accepted combinations return from inside the switch. Refused ones, and usage values that match
  // no case, end at the shared report below.
  switch (desc.Usage) {
    case D3D10_USAGE_DEFAULT:
      if (desc.CPUAccessFlags == 0) return S_OK;
      break;
    case D3D10_USAGE_IMMUTABLE:
      if (desc.CPUAccessFlags == 0 && data != nullptr) return S_OK;
      break;
    case D3D10_USAGE_DYNAMIC:
      // The level count is already resolved: a dynamic 4 x 4 texture requested with MipLevels 0
      // arrives with 3 and is refused, while a 1 x 1 one arrives with 1 and passes.
      if (desc.CPUAccessFlags == D3D10_CPU_ACCESS_WRITE &&
          desc.BindFlags == D3D10_BIND_SHADER_RESOURCE && desc.MipLevels == 1) {
        return S_OK;
      }
      break;
    case D3D10_USAGE_STAGING:
      if (desc.CPUAccessFlags != 0 && desc.BindFlags == 0 && desc.MipLevels == 1) return S_OK;
      break;
  }
  ReportDeviceError("CreateTexture2D: usage %u does not go with CPU access 0x%x, bind flags "
                    "0x%x, %u mip levels and %s initial data (immutable needs data; dynamic is "
                    "a shader resource with CPU write access; staging has CPU access, no bind "
                    "flags; both have one level)", desc.Usage, desc.CPUAccessFlags,
                    desc.BindFlags, desc.MipLevels, data != nullptr ? "some" : "no");
  return E_INVALIDARG;
}

// desc.MipLevels 0 already replaced by the full chain.
HRESULT ValidateTextureDesc(const D3D10_TEXTURE2D_DESC& desc, const GlTextureFormat* format,
                            const D3D10_SUBRESOURCE_DATA* data) {
  if (format == nullptr) {
    ReportDeviceError("CreateTexture2D: format %u is not supported", desc.Format);
    return desc.Format == DXGI_FORMAT_UNKNOWN ? E_INVALIDARG : E_NOTIMPL;
  }
  HRESULT result = ValidateSize(desc);
  // Each check runs only if the previous ones passed, so the first failure sets the returned code
  // and is the only one reported.
  if (SUCCEEDED(result)) result = ValidateBindings(desc, *format);
  if (SUCCEEDED(result)) result = ValidateUsage(desc, data);
  return result;
}

// Acts on the texture currently bound to GL_TEXTURE_2D, so the caller must bind it first. The null
// data pointer reserves each level and leaves its contents undefined.
void AllocateLevels(const GlTexture& texture) {
  const GlTextureFormat& format = texture.format();
  for (UINT level = 0; level < texture.desc().MipLevels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level),
                 static_cast<GLint>(format.internalFormat),
                 static_cast<GLsizei>(texture.levelWidth(level)),
                 static_cast<GLsizei>(texture.levelHeight(level)), 0, format.pixelFormat,
                 format.pixelType, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // GL's default maximum level is 1000, and a mipmapping filter would then treat a chain that
  // stops before 1 x 1 as incomplete. With 3 levels the limit is 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                  static_cast<GLint>(texture.desc().MipLevels) - 1);
  if (format.alphaOnly) {
    // The single channel is stored as red, so sampling is rerouted to return (0, 0, 0, red), which
    // puts the value in alpha where a shader expects it.
    const GLint alphaFromRed[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alphaFromRed);
  }
}

// The caller's array needs one entry per mip level. An entry with null memory is skipped, and that
// level stays undefined.
void UploadInitialData(GlTexture& texture, const D3D10_SUBRESOURCE_DATA* data) {
  for (UINT level = 0; level < texture.desc().MipLevels; ++level) {
    if (data[level].pSysMem == nullptr) continue;
    texture.uploadRows(level, 0, 0, texture.levelWidth(level), texture.levelHeight(level),
                       data[level].pSysMem, data[level].SysMemPitch);
  }
}

// Level 0 rows of initial data, top first, into the texture's memory.
void CopyInitialData(GlTexture& texture, const D3D10_SUBRESOURCE_DATA& data) {
  const UINT tightPitch = texture.rowPitch();
  // A pitch of 0 means tightly packed rows. Otherwise the source may have padding, which is
  // dropped: at 3 pixels of 4 bytes and a source pitch of 16, 12 bytes are copied from each 16.
  const UINT sourcePitch = data.SysMemPitch != 0 ? data.SysMemPitch : tightPitch;
  const auto* source = static_cast<const unsigned char*>(data.pSysMem);
  for (UINT row = 0; row < texture.desc().Height; ++row) {
    std::copy_n(source + std::size_t{row} * sourcePitch, tightPitch,
                texture.cpuPixels().data() + std::size_t{row} * tightPitch);
  }
}

HRESULT CreateGlStorage(GlTexture& texture, const D3D10_SUBRESOURCE_DATA* data) {
  glBindTexture(GL_TEXTURE_2D, texture.name());
  AllocateLevels(texture);
  if (data != nullptr) UploadInitialData(texture, data);
  return GlResult("CreateTexture2D: allocating the GL texture");
}

}  // namespace

GlTexture::GlTexture(ID3D10Device* device, const D3D10_TEXTURE2D_DESC& desc,
                     const GlTextureFormat& format, TextureStorage storage, GLuint name)
    : DeviceChild(device), desc_(desc), format_(format), storage_(storage), name_(name) {
  // Sized once here, zero-filled. rowPitch() reads desc_ and format_, which the initialiser list
  // has already set. format_ is a reference, so the format passed in must outlive the texture.
  if (storage == TextureStorage::CpuMemory || desc.Usage == D3D10_USAGE_DYNAMIC) {
    cpuPixels_.resize(std::size_t{rowPitch()} * desc.Height);
  }
}

GlTexture::~GlTexture() {
  // Only this storage kind owns a GL name; the others are created with name 0.
  if (storage_ == TextureStorage::GlTexture) glDeleteTextures(1, &name_);
}

void GlTexture::GetDesc(D3D10_TEXTURE2D_DESC* desc) {
  if (desc != nullptr) *desc = desc_;
}

bool GlTexture::rowsBottomUp() const {
  return isWindowBuffer() ||
         (desc_.BindFlags & (D3D10_BIND_RENDER_TARGET | D3D10_BIND_DEPTH_STENCIL)) != 0;
}

// The clamp keeps the short side at 1 while the long side still shrinks: level 2 of 8 x 2 is 2 x
// 1, although 2 >> 2 is 0.
UINT GlTexture::levelWidth(UINT level) const { return std::max(desc_.Width >> level, 1u); }
UINT GlTexture::levelHeight(UINT level) const { return std::max(desc_.Height >> level, 1u); }

HRESULT GlTexture::Map(UINT subresource, D3D10_MAP mapType, UINT /*mapFlags*/,
                       D3D10_MAPPED_TEXTURE2D* mapped) {
  if (mapped == nullptr) return E_INVALIDARG;
  *mapped = {};
  const bool reads = mapType == D3D10_MAP_READ || mapType == D3D10_MAP_READ_WRITE;
  const bool writes = mapType == D3D10_MAP_WRITE || mapType == D3D10_MAP_READ_WRITE;
  // Staging needs a CPU access flag for each direction, so a read-only one accepts MAP_READ and
  // refuses MAP_READ_WRITE. With GL storage, only a dynamic texture mapped with WRITE_DISCARD
  // passes, which leaves default, immutable and window textures unmappable.
  const bool allowed =
      storage_ == TextureStorage::CpuMemory
          ? (reads || writes) && (!reads || (desc_.CPUAccessFlags & D3D10_CPU_ACCESS_READ)) &&
                (!writes || (desc_.CPUAccessFlags & D3D10_CPU_ACCESS_WRITE))
          : desc_.Usage == D3D10_USAGE_DYNAMIC && mapType == D3D10_MAP_WRITE_DISCARD;
  if (!allowed || subresource != 0 || mapped_) {
    ReportDeviceError("Texture2D::Map: subresource %u, map type %u: only staging textures map "
                      "(as their CPU access allows) and dynamic ones for WRITE_DISCARD, once "
                      "at a time", subresource, mapType);
    return E_INVALIDARG;
  }
  mapped_ = true;
  // The buffer is handed out directly and not cleared, even for WRITE_DISCARD. Pixels the caller
  // leaves alone keep their last bytes and are uploaded again by Unmap.
  mapped->pData = cpuPixels_.data();
  mapped->RowPitch = rowPitch();
  return S_OK;
}

void GlTexture::Unmap(UINT subresource) {
  if (!mapped_ || subresource != 0) {
    ReportDeviceError("Texture2D::Unmap: subresource %u is not mapped", subresource);
    return;
  }
  mapped_ = false;
  // For staging the memory is the texture itself, so there is nothing to send. A dynamic texture
  // uploads all of level 0, since Map does not record which rows were written.
  if (storage_ != TextureStorage::GlTexture) return;
  uploadRows(0, 0, 0, desc_.Width, desc_.Height, cpuPixels_.data(), rowPitch());
  GlSucceeded("Texture2D::Unmap: uploading the texture");
}

void GlTexture::uploadRows(UINT level, UINT x, UINT y, UINT width, UINT height,
                           const void* data, UINT rowPitch) {
  const UINT bytesPerPixel = format_.bytesPerPixel;
  if (rowPitch == 0) rowPitch = width * bytesPerPixel;
  const auto* rows = static_cast<const unsigned char*>(data);
  glBindTexture(GL_TEXTURE_2D, name_);
  // GL's default alignment of 4 would assume padding after rows such as 3 one-byte pixels, and
  // would read the following rows from the wrong place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL counts the row length in whole pixels: a pitch of 256 at 4 bytes is 64, but a pitch of 10
  // cannot be expressed. Such pitches, and flipped textures, go row by row below.
  if (!rowsBottomUp() && rowPitch % bytesPerPixel == 0) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowPitch / bytesPerPixel));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(x),
                    static_cast<GLint>(y), static_cast<GLsizei>(width),
                    static_cast<GLsizei>(height), format_.pixelFormat, format_.pixelType, rows);
    // Row length is context state, so leaving it set would skew later uploads that expect tightly
    // packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return;
  }
  for (UINT row = 0; row < height; ++row) {
    // Counts from the bottom for flipped textures: in a level 4 rows high with y = 1, data row 0
    // goes to GL row 2 and data row 1 to GL row 1.
    const UINT targetRow = rowsBottomUp() ? levelHeight(level) - 1 - (y + row) : y + row;
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(x),
                    static_cast<GLint>(targetRow), static_cast<GLsizei>(width), 1,
                    format_.pixelFormat, format_.pixelType, rows + std::size_t{row} * rowPitch);
  }
}

HRESULT CreateGlTexture2D(ID3D10Device* device, const D3D10_TEXTURE2D_DESC* desc,
                          const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Texture2D** texture) {
  if (desc == nullptr || texture == nullptr) return E_INVALIDARG;
  *texture = nullptr;
  // Works on a copy so the caller's struct stays unchanged and the texture keeps the resolved mip
  // count, which GetDesc then reports.
  D3D10_TEXTURE2D_DESC full = *desc;
  if (full.MipLevels == 0) full.MipLevels = FullMipChain(full.Width, full.Height);
  const GlTextureFormat* format = FindTextureFormat(full.Format);
  const HRESULT valid = ValidateTextureDesc(full, format, initialData);
  if (FAILED(valid)) return valid;

  if (full.Usage == D3D10_USAGE_STAGING) {
    auto* staging = new GlTexture(device, full, *format, TextureStorage::CpuMemory, 0);
    if (initialData != nullptr) CopyInitialData(*staging, *initialData);
    *texture = staging;
    return S_OK;
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  auto* made = new GlTexture(device, full, *format, TextureStorage::GlTexture, name);
  // The CPU copy gets the initial data as well as GL, so a first Map that changes only some pixels
  // uploads the rest unchanged.
  if (full.Usage == D3D10_USAGE_DYNAMIC && initialData != nullptr) {
    CopyInitialData(*made, *initialData);
  }
  const HRESULT created = CreateGlStorage(*made, initialData);
  if (FAILED(created)) {
    // Gives up the starting reference, so the destructor deletes the GL name and the hold on the
    // device ends. *texture stays null.
    made->Release();
    return created;
  }
  *texture = made;
  return S_OK;
}

// Skips validation and GL allocation, because framebuffer 0 already owns the pixels. The bind flag
// still matters: it decides which kind of view ViewableTexture permits. The caller receives the
// starting reference.
GlTexture* CreateWindowBufferTexture(ID3D10Device* device, TextureStorage storage, UINT width,
                                     UINT height) {
  const bool color = storage == TextureStorage::WindowColor;
  D3D10_TEXTURE2D_DESC desc{};
  desc.Width = width;
  desc.Height = height;
  desc.MipLevels = 1;
  desc.ArraySize = 1;
  desc.Format = color ? DXGI_FORMAT_R8G8B8A8_UNORM : DXGI_FORMAT_D24_UNORM_S8_UINT;
  desc.SampleDesc = {1, 0};
  desc.Usage = D3D10_USAGE_DEFAULT;
  desc.BindFlags = color ? D3D10_BIND_RENDER_TARGET : D3D10_BIND_DEPTH_STENCIL;
  return new GlTexture(device, desc, *FindTextureFormat(desc.Format), storage, 0);
}
