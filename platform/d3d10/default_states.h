// The Direct3D 10 default pipeline states: what a new device holds and what a null state
// object, or a state block's unset field, stands for.
#pragma once

#include <cfloat>

#include "platform/d3d10/d3d10_types.h"

// Blending off, ONE/ZERO/ADD for colour and alpha, all channels written.
inline const D3D10_BLEND_DESC& DefaultBlendDesc() {
  static const D3D10_BLEND_DESC desc = [] {
    D3D10_BLEND_DESC made{};
    made.SrcBlend = made.SrcBlendAlpha = D3D10_BLEND_ONE;
    made.DestBlend = made.DestBlendAlpha = D3D10_BLEND_ZERO;
    made.BlendOp = made.BlendOpAlpha = D3D10_BLEND_OP_ADD;
    for (BYTE& mask : made.RenderTargetWriteMask) mask = D3D10_COLOR_WRITE_ENABLE_ALL;
    return made;
  }();
  return desc;
}

// Depth test LESS with writes; stencil off.
inline const D3D10_DEPTH_STENCIL_DESC& DefaultDepthStencilDesc() {
  static constexpr D3D10_DEPTH_STENCILOP_DESC keep{D3D10_STENCIL_OP_KEEP, D3D10_STENCIL_OP_KEEP,
                                                   D3D10_STENCIL_OP_KEEP, D3D10_COMPARISON_ALWAYS};
  static constexpr D3D10_DEPTH_STENCIL_DESC desc{TRUE, D3D10_DEPTH_WRITE_MASK_ALL,
                                                 D3D10_COMPARISON_LESS, FALSE, 0xFF, 0xFF, keep,
                                                 keep};
  return desc;
}

// Solid fill, back faces culled, clockwise faces in front, depth clipping on.
inline const D3D10_RASTERIZER_DESC& DefaultRasterizerDesc() {
  static constexpr D3D10_RASTERIZER_DESC desc{
      D3D10_FILL_SOLID, D3D10_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE};
  return desc;
}

// Trilinear filtering, clamped addressing, every mip level.
inline const D3D10_SAMPLER_DESC& DefaultSamplerDesc() {
  static constexpr D3D10_SAMPLER_DESC desc{D3D10_FILTER_MIN_MAG_MIP_LINEAR,
                                           D3D10_TEXTURE_ADDRESS_CLAMP,
                                           D3D10_TEXTURE_ADDRESS_CLAMP,
                                           D3D10_TEXTURE_ADDRESS_CLAMP,
                                           0.0f,
                                           16,
                                           D3D10_COMPARISON_NEVER,
                                           {0.0f, 0.0f, 0.0f, 0.0f},
                                           -FLT_MAX,
                                           FLT_MAX};
  return desc;
}
