// Direct3D state enumerations: which values are valid, and their GL equivalents.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/d3d10_types.h"

bool IsBlendFactor(D3D10_BLEND blend);
// Alpha blend factors: the colour ones are not allowed there.
bool IsAlphaBlendFactor(D3D10_BLEND blend);
bool IsBlendOp(D3D10_BLEND_OP op);
bool IsComparison(D3D10_COMPARISON_FUNC func);
bool IsStencilOp(D3D10_STENCIL_OP op);
bool IsAddressMode(D3D10_TEXTURE_ADDRESS_MODE mode);
// Point or linear per min, mag and mip, or anisotropic; with or without comparison.
bool IsSupportedFilter(D3D10_FILTER filter);
bool IsComparisonFilter(D3D10_FILTER filter);

GLenum GlBlendFactor(D3D10_BLEND blend);
GLenum GlBlendEquation(D3D10_BLEND_OP op);
GLenum GlComparison(D3D10_COMPARISON_FUNC func);
GLenum GlStencilOp(D3D10_STENCIL_OP op);
GLenum GlAddressMode(D3D10_TEXTURE_ADDRESS_MODE mode);
GLenum GlMinFilter(D3D10_FILTER filter);
GLenum GlMagFilter(D3D10_FILTER filter);
bool IsAnisotropicFilter(D3D10_FILTER filter);
