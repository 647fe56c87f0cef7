// The mapping of Direct3D state values to GL's.
#include "platform/d3d10/gl_state_values.h"

namespace {

// Bits of a D3D10_FILTER.
constexpr UINT kMipLinear = 0x01;
// The bits combine freely: 0x14 is linear for min and mag with point mips, and 0x15 is linear
// throughout.
constexpr UINT kMagLinear = 0x04;
constexpr UINT kMinLinear = 0x10;
// Comes on top of the three linear bits, so plain anisotropic filtering is 0x55.
constexpr UINT kAnisotropic = 0x40;
constexpr UINT kComparison = 0x80;

}  // namespace

// The valid values are 1 to 11, then 14 and 15. The gap at 12 and 13 is why the two blend-factor
// values are tested on their own; the second-source factors from 16 up are refused.
bool IsBlendFactor(D3D10_BLEND blend) {
  return (blend >= D3D10_BLEND_ZERO && blend <= D3D10_BLEND_SRC_ALPHA_SAT) ||
         blend == D3D10_BLEND_BLEND_FACTOR || blend == D3D10_BLEND_INV_BLEND_FACTOR;
}

// The constant blend factors remain allowed: in the alpha equation GL takes the alpha component of
// GL_CONSTANT_COLOR.
bool IsAlphaBlendFactor(D3D10_BLEND blend) {
  return IsBlendFactor(blend) && blend != D3D10_BLEND_SRC_COLOR &&
         blend != D3D10_BLEND_INV_SRC_COLOR && blend != D3D10_BLEND_DEST_COLOR &&
         blend != D3D10_BLEND_INV_DEST_COLOR;
}

bool IsBlendOp(D3D10_BLEND_OP op) { return op >= D3D10_BLEND_OP_ADD && op <= D3D10_BLEND_OP_MAX; }

bool IsComparison(D3D10_COMPARISON_FUNC func) {
  return func >= D3D10_COMPARISON_NEVER && func <= D3D10_COMPARISON_ALWAYS;
}

bool IsStencilOp(D3D10_STENCIL_OP op) {
  return op >= D3D10_STENCIL_OP_KEEP && op <= D3D10_STENCIL_OP_DECR;
}

// MIRROR_ONCE lies just above BORDER and is refused, and GlAddressMode has no case for it.
bool IsAddressMode(D3D10_TEXTURE_ADDRESS_MODE mode) {
  return mode >= D3D10_TEXTURE_ADDRESS_WRAP && mode <= D3D10_TEXTURE_ADDRESS_BORDER;
}

bool IsSupportedFilter(D3D10_FILTER filter) {
  constexpr UINT kLinearAll = kMipLinear | kMagLinear | kMinLinear;
  // Refuses any bit outside the five known ones, for instance 0x02.
  if ((filter & ~(kLinearAll | kAnisotropic | kComparison)) != 0) return false;
  // Anisotropic needs all three linear bits: 0x55 passes and 0x45, which lacks the min bit, does
  // not.
  return (filter & kAnisotropic) == 0 || (filter & kLinearAll) == kLinearAll;
}

bool IsComparisonFilter(D3D10_FILTER filter) { return (filter & kComparison) != 0; }
bool IsAnisotropicFilter(D3D10_FILTER filter) { return (filter & kAnisotropic) != 0; }

GLenum GlBlendFactor(D3D10_BLEND blend) {
  switch (blend) {
    case D3D10_BLEND_ZERO: return GL_ZERO;
    case D3D10_BLEND_ONE: return GL_ONE;
    case D3D10_BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case D3D10_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3D10_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case D3D10_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3D10_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case D3D10_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3D10_BLEND_DEST_COLOR: return GL_DST_COLOR;
    case D3D10_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3D10_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    case D3D10_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
    case D3D10_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
  }
  // Reached only by a value without a case. GL_ONE as source factor would leave the source
  // unscaled, and the mappings below end in similarly plain defaults.
  return GL_ONE;
}

GLenum GlBlendEquation(D3D10_BLEND_OP op) {
  switch (op) {
    case D3D10_BLEND_OP_ADD: return GL_FUNC_ADD;
    case D3D10_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3D10_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3D10_BLEND_OP_MIN: return GL_MIN;
    case D3D10_BLEND_OP_MAX: return GL_MAX;
  }
  return GL_FUNC_ADD;
}

// Serves depth, stencil and sampler comparisons alike, so a change here affects all three.
GLenum GlComparison(D3D10_COMPARISON_FUNC func) {
  switch (func) {
    case D3D10_COMPARISON_NEVER: return GL_NEVER;
    case D3D10_COMPARISON_LESS: return GL_LESS;
    case D3D10_COMPARISON_EQUAL: return GL_EQUAL;
    case D3D10_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
    case D3D10_COMPARISON_GREATER: return GL_GREATER;
    case D3D10_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
    case D3D10_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
    case D3D10_COMPARISON_ALWAYS: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

GLenum GlStencilOp(D3D10_STENCIL_OP op) {
  switch (op) {
    case D3D10_STENCIL_OP_KEEP: return GL_KEEP;
    case D3D10_STENCIL_OP_ZERO: return GL_ZERO;
    case D3D10_STENCIL_OP_REPLACE: return GL_REPLACE;
    // The names cross over between the APIs: GL_INCR stops at the maximum, as INCR_SAT does,
    // whereas Direct3D's INCR wraps. For 8-bit stencil, 255 stays 255 here and becomes 0 with
    // GL_INCR_WRAP.
    case D3D10_STENCIL_OP_INCR_SAT: return GL_INCR;
    case D3D10_STENCIL_OP_DECR_SAT: return GL_DECR;
    case D3D10_STENCIL_OP_INVERT: return GL_INVERT;
    case D3D10_STENCIL_OP_INCR: return GL_INCR_WRAP;
    case D3D10_STENCIL_OP_DECR: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

GLenum GlAddressMode(D3D10_TEXTURE_ADDRESS_MODE mode) {
  switch (mode) {
    case D3D10_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
    case D3D10_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3D10_TEXTURE_ADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3D10_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
  }
  return GL_CLAMP_TO_EDGE;
}

// GL joins the min and mip choices in one value, whose first part is the filter within a level and
// whose last part is the one between levels. So 0x10, min linear with point mips, gives
// GL_LINEAR_MIPMAP_NEAREST. Every result uses mipmaps, so a texture sampled this way must be
// mipmap-complete over its level range.
GLenum GlMinFilter(D3D10_FILTER filter) {
  const bool minLinear = (filter & kMinLinear) != 0;
  if ((filter & kMipLinear) != 0) {
    return minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  }
  return minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

// Magnification reads the base level only, so the mip bit plays no part.
GLenum GlMagFilter(D3D10_FILTER filter) {
  return (filter & kMagLinear) != 0 ? GL_LINEAR : GL_NEAREST;
}
