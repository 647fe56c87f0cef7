// Putting blend, depth-stencil, rasterizer and sampler states into GL.
#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_state_objects.h"
#include "platform/d3d10/gl_state_values.h"

// Translates Direct3D state descriptions into GL calls on the current context. The Apply functions
// write the disabled case as well as the enabled one, so the outcome does not depend on what the
// previous state left behind. Samplers work differently: CreateGlSampler stores the settings once
// in a GL object that can be bound later. Enumeration values go through the mappings of
// gl_state_values.h, which replace an unknown value with a default instead of failing, so
// descriptions should be validated beforehand.
void SetCapability(GLenum capability, bool enabled) {
  if (enabled) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

namespace {

// The reference value and read mask are common to both faces in Direct3D, while GL takes them per
// face; the caller passes the same pair twice.
void ApplyStencilFace(GLenum face, const D3D10_DEPTH_STENCILOP_DESC& ops, UINT stencilRef,
                      BYTE readMask) {
  glStencilFuncSeparate(face, GlComparison(ops.StencilFunc), static_cast<GLint>(stencilRef),
                        readMask);
  glStencilOpSeparate(face, GlStencilOp(ops.StencilFailOp), GlStencilOp(ops.StencilDepthFailOp),
                      GlStencilOp(ops.StencilPassOp));
}

// Anisotropy is an extension in GL 3.3, and either name brings the same sampler parameter.
bool HasAnisotropicFiltering() {
  return epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
         epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
}

}  // namespace

// Enables and write masks are set per render target, but factors and equations once for all
// targets, as the description holds only one set of them.
void ApplyBlendState(const D3D10_BLEND_DESC& desc, const FLOAT blendFactor[4], UINT sampleMask) {
  for (GLuint target = 0; target < D3D10_SIMULTANEOUS_RENDER_TARGET_COUNT; ++target) {
    if (desc.BlendEnable[target]) {
      glEnablei(GL_BLEND, target);
    } else {
      glDisablei(GL_BLEND, target);
    }
    // One bit per channel, red lowest: a mask of 0x7 writes red, green and blue and keeps the
    // target's alpha.
    const BYTE mask = desc.RenderTargetWriteMask[target];
    glColorMaski(target, (mask & D3D10_COLOR_WRITE_ENABLE_RED) != 0,
                 (mask & D3D10_COLOR_WRITE_ENABLE_GREEN) != 0,
                 (mask & D3D10_COLOR_WRITE_ENABLE_BLUE) != 0,
                 (mask & D3D10_COLOR_WRITE_ENABLE_ALPHA) != 0);
  }
  glBlendFuncSeparate(GlBlendFactor(desc.SrcBlend), GlBlendFactor(desc.DestBlend),
                      GlBlendFactor(desc.SrcBlendAlpha), GlBlendFactor(desc.DestBlendAlpha));
  glBlendEquationSeparate(GlBlendEquation(desc.BlendOp), GlBlendEquation(desc.BlendOpAlpha));
  glBlendColor(blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]);
  SetCapability(GL_SAMPLE_ALPHA_TO_COVERAGE, desc.AlphaToCoverageEnable != 0);
  // All bits set excludes no sample, so the mask test is switched on only for other values.
  SetCapability(GL_SAMPLE_MASK, sampleMask != 0xFFFFFFFFu);
  glSampleMaski(0, sampleMask);
}

void ApplyDepthStencilState(const D3D10_DEPTH_STENCIL_DESC& desc, UINT stencilRef) {
  SetCapability(GL_DEPTH_TEST, desc.DepthEnable != 0);
  glDepthMask(desc.DepthWriteMask == D3D10_DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE);
  glDepthFunc(GlComparison(desc.DepthFunc));
  SetCapability(GL_STENCIL_TEST, desc.StencilEnable != 0);
  ApplyStencilFace(GL_FRONT, desc.FrontFace, stencilRef, desc.StencilReadMask);
  ApplyStencilFace(GL_BACK, desc.BackFace, stencilRef, desc.StencilReadMask);
  // Unlike the functions and operations above, the write mask is set for both faces in one call.
  glStencilMask(desc.StencilWriteMask);
}

void ApplyRasterizerState(const D3D10_RASTERIZER_DESC& desc) {
  glPolygonMode(GL_FRONT_AND_BACK, desc.FillMode == D3D10_FILL_WIREFRAME ? GL_LINE : GL_FILL);
  SetCapability(GL_CULL_FACE, desc.CullMode != D3D10_CULL_NONE);
  // With D3D10_CULL_NONE this sets GL_BACK, which has no effect while GL_CULL_FACE is disabled.
  glCullFace(desc.CullMode == D3D10_CULL_FRONT ? GL_FRONT : GL_BACK);
  // Both APIs show +y of clip space at the top of the picture, so winding as seen agrees.
  glFrontFace(desc.FrontCounterClockwise ? GL_CCW : GL_CW);
  const bool biased = desc.DepthBias != 0 || desc.SlopeScaledDepthBias != 0.0f;
  // GL has a separate offset switch for each polygon mode, so wireframe triangles are biased only
  // through the LINE one.
  SetCapability(GL_POLYGON_OFFSET_FILL, biased);
  SetCapability(GL_POLYGON_OFFSET_LINE, biased);
  SetCapability(GL_POLYGON_OFFSET_POINT, biased);
  glPolygonOffset(desc.SlopeScaledDepthBias, static_cast<GLfloat>(desc.DepthBias));
  // The sense is inverted: GL clamps depth where Direct3D speaks of clipping, so clipping off
  // means clamping on.
  SetCapability(GL_DEPTH_CLAMP, desc.DepthClipEnable == 0);
  // ValidateRasterizerDesc refuses scissoring, so the test is kept off here whatever other GL code
  // enabled.
  SetCapability(GL_SCISSOR_TEST, false);
  SetCapability(GL_MULTISAMPLE, desc.MultisampleEnable != 0);
  // Line antialiasing takes effect only without multisampling.
  SetCapability(GL_LINE_SMOOTH, desc.AntialiasedLineEnable != 0 && desc.MultisampleEnable == 0);
}

GLuint CreateGlSampler(const D3D10_SAMPLER_DESC& desc) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GlMinFilter(desc.Filter)));
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GlMagFilter(desc.Filter)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddressMode(desc.AddressU)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddressMode(desc.AddressV)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(GlAddressMode(desc.AddressW)));
  glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, desc.BorderColor);
  glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
  glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, desc.MinLOD);
  glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, desc.MaxLOD);
  if (IsComparisonFilter(desc.Filter)) {
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC,
                        static_cast<GLint>(GlComparison(desc.ComparisonFunc)));
  }
  // Without the extension the sampler still filters linearly in min, mag and mip, because
  // IsSupportedFilter demands those bits of an anisotropic filter.
  if (IsAnisotropicFilter(desc.Filter) && HasAnisotropicFiltering()) {
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        static_cast<GLfloat>(desc.MaxAnisotropy));
  }
  // One check covers all the calls above; on failure the half-configured sampler is deleted, so 0
  // leaves nothing for the caller to free.
  if (!GlSucceeded("CreateSamplerState: setting up the GL sampler")) {
    glDeleteSamplers(1, &sampler);
    return 0;
  }
  return sampler;
}
