// The table of DXGI formats that textures and vertex attributes accept.
#include "platform/d3d10/gl_formats.h"

#include <array>

namespace {

// Two constant tables translate DXGI formats into GL terms, and the Find functions scan them by
// format. The results point into the tables, so they stay valid for the whole program and need no
// release. A format absent from one table may be present in the other: D32_FLOAT can be a texture
// but not a vertex attribute.
constexpr std::array kTextureFormats = {
    GlTextureFormat{DXGI_FORMAT_R8G8B8A8_UNORM, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false,
                    false, false, false},
    GlTextureFormat{DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE,
                    4, false, false, false, true},
    GlTextureFormat{DXGI_FORMAT_B8G8R8A8_UNORM, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false,
                    false, false, false},
    GlTextureFormat{DXGI_FORMAT_R8_UNORM, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false, false,
                    false, false},
    GlTextureFormat{DXGI_FORMAT_A8_UNORM, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false, false, true,
                    false},
    GlTextureFormat{DXGI_FORMAT_R32_FLOAT, GL_R32F, GL_RED, GL_FLOAT, 4, false, false, false,
                    false},
    GlTextureFormat{DXGI_FORMAT_R32G32B32A32_FLOAT, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, false,
                    false, false, false},
    GlTextureFormat{DXGI_FORMAT_D24_UNORM_S8_UINT, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL,
                    GL_UNSIGNED_INT_24_8, 4, true, true, false, false},
    GlTextureFormat{DXGI_FORMAT_D32_FLOAT, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4,
                    true, false, false, false},
};

// The normalized entries turn bytes into floats, 255 becoming 1.0, and so count as Float32 for the
// shader. The last column is the size that CheckElements adds to place an appended element, so a
// wrong value would shift the elements after it.
constexpr std::array kVertexFormats = {
    GlVertexFormat{DXGI_FORMAT_R32G32B32A32_FLOAT, 4, GL_FLOAT, GL_FALSE,
                   SignatureComponentType::Float32, 16},
    GlVertexFormat{DXGI_FORMAT_R32G32B32_FLOAT, 3, GL_FLOAT, GL_FALSE,
                   SignatureComponentType::Float32, 12},
    GlVertexFormat{DXGI_FORMAT_R32G32_FLOAT, 2, GL_FLOAT, GL_FALSE,
                   SignatureComponentType::Float32, 8},
    GlVertexFormat{DXGI_FORMAT_R32_FLOAT, 1, GL_FLOAT, GL_FALSE, SignatureComponentType::Float32,
                   4},
    GlVertexFormat{DXGI_FORMAT_R8G8B8A8_UNORM, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                   SignatureComponentType::Float32, 4},
    GlVertexFormat{DXGI_FORMAT_B8G8R8A8_UNORM, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE,
                   SignatureComponentType::Float32, 4},
    GlVertexFormat{DXGI_FORMAT_R8_UNORM, 1, GL_UNSIGNED_BYTE, GL_TRUE,
                   SignatureComponentType::Float32, 1},
};

// Works for any table whose entries have a format member. The first match wins, so a second entry
// with the same format would never be found. The table must be static, since the result points
// into it.
template <typename Table>
const typename Table::value_type* FindFormat(const Table& table, DXGI_FORMAT format) {
  for (const auto& entry : table) {
    if (entry.format == format) return &entry;
  }
  return nullptr;
}

}  // namespace

const GlTextureFormat* FindTextureFormat(DXGI_FORMAT format) {
  return FindFormat(kTextureFormats, format);
}

// Input layouts keep this pointer in their attributes, and applyVertexInput reads it when setting
// up a draw.
const GlVertexFormat* FindVertexFormat(DXGI_FORMAT format) {
  return FindFormat(kVertexFormats, format);
}
