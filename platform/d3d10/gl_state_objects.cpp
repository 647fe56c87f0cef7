// State objects: validation of descriptions, and their creation.
#include "platform/d3d10/gl_state_objects.h"

#include <initializer_list>

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_state_values.h"

namespace {

// Checks descriptions field by field and builds state objects from those that pass. Each validator
// stops at the first bad field, reports it and returns the HRESULT that the Create function passes
// on. Blend, depth-stencil and rasterizer states share one template and hold only the description,
// which reaches GL later through the Apply functions. A sampler state also owns a GL object, so
// its creation has one more step that can fail. Validation matters because the GL mappings
// silently substitute a default for a value they do not know.
HRESULT Invalid(const char* operation, const char* field, UINT value) {
  ReportDeviceError("%s: %s %u is not valid", operation, field, value);
  return E_INVALIDARG;
}

// Factors and operations are checked even if BlendEnable is off for every target, since
// ApplyBlendState sends them to GL regardless. A zero-filled description fails at SrcBlend,
// because D3D10_BLEND_ZERO is 1.
HRESULT ValidateBlendDesc(const D3D10_BLEND_DESC& desc) {
  constexpr const char* kOperation = "CreateBlendState";
  if (!IsBlendFactor(desc.SrcBlend)) return Invalid(kOperation, "SrcBlend", desc.SrcBlend);
  if (!IsBlendFactor(desc.DestBlend)) return Invalid(kOperation, "DestBlend", desc.DestBlend);
  if (!IsAlphaBlendFactor(desc.SrcBlendAlpha)) {
    return Invalid(kOperation, "SrcBlendAlpha", desc.SrcBlendAlpha);
  }
  if (!IsAlphaBlendFactor(desc.DestBlendAlpha)) {
    return Invalid(kOperation, "DestBlendAlpha", desc.DestBlendAlpha);
  }
  if (!IsBlendOp(desc.BlendOp)) return Invalid(kOperation, "BlendOp", desc.BlendOp);
  if (!IsBlendOp(desc.BlendOpAlpha)) return Invalid(kOperation, "BlendOpAlpha", desc.BlendOpAlpha);
  for (BYTE mask : desc.RenderTargetWriteMask) {
    // The four channel bits add up to 15, so 16 is the first mask refused.
    if (mask > D3D10_COLOR_WRITE_ENABLE_ALL) {
      return Invalid(kOperation, "RenderTargetWriteMask", mask);
    }
  }
  return S_OK;
}

HRESULT ValidateStencilOps(const D3D10_DEPTH_STENCILOP_DESC& face) {
  constexpr const char* kOperation = "CreateDepthStencilState";
  // The value reported does not say which of the three operations or which face was wrong, as they
  // share one label.
  for (D3D10_STENCIL_OP op : {face.StencilFailOp, face.StencilDepthFailOp, face.StencilPassOp}) {
    if (!IsStencilOp(op)) return Invalid(kOperation, "stencil operation", op);
  }
  if (!IsComparison(face.StencilFunc)) return Invalid(kOperation, "StencilFunc", face.StencilFunc);
  return S_OK;
}

HRESULT ValidateDepthStencilDesc(const D3D10_DEPTH_STENCIL_DESC& desc) {
  constexpr const char* kOperation = "CreateDepthStencilState";
  // D3D10_DEPTH_WRITE_MASK_ZERO is 0 and ALL is 1, so an upper bound is enough.
  if (desc.DepthWriteMask > D3D10_DEPTH_WRITE_MASK_ALL) {
    return Invalid(kOperation, "DepthWriteMask", desc.DepthWriteMask);
  }
  if (!IsComparison(desc.DepthFunc)) return Invalid(kOperation, "DepthFunc", desc.DepthFunc);
  const HRESULT front = ValidateStencilOps(desc.FrontFace);
  // Both faces are checked whatever StencilEnable says; if both are bad, only the front one is
  // reported.
  return FAILED(front) ? front : ValidateStencilOps(desc.BackFace);
}

HRESULT ValidateRasterizerDesc(const D3D10_RASTERIZER_DESC& desc) {
  constexpr const char* kOperation = "CreateRasterizerState";
  if (desc.FillMode != D3D10_FILL_SOLID && desc.FillMode != D3D10_FILL_WIREFRAME) {
    return Invalid(kOperation, "FillMode", desc.FillMode);
  }
  // The modes run from NONE, which is 1, to BACK, which is 3, so a zero-filled description is
  // refused.
  if (desc.CullMode < D3D10_CULL_NONE || desc.CullMode > D3D10_CULL_BACK) {
    return Invalid(kOperation, "CullMode", desc.CullMode);
  }
  // These are legal in Direct3D, hence E_NOTIMPL rather than E_INVALIDARG. ApplyRasterizerState
  // counts on this refusal: it keeps the scissor test off and passes no clamp to glPolygonOffset.
  if (desc.ScissorEnable || desc.DepthBiasClamp != 0.0f) {
    ReportDeviceError("%s: scissor rectangles and depth-bias clamping are not supported",
                      kOperation);
    return E_NOTIMPL;
  }
  return S_OK;
}

HRESULT ValidateSamplerDesc(const D3D10_SAMPLER_DESC& desc) {
  constexpr const char* kOperation = "CreateSamplerState";
  if (!IsSupportedFilter(desc.Filter)) {
    ReportDeviceError("%s: filter 0x%x is not supported", kOperation, desc.Filter);
    return E_NOTIMPL;
  }
  for (D3D10_TEXTURE_ADDRESS_MODE mode : {desc.AddressU, desc.AddressV, desc.AddressW}) {
    if (!IsAddressMode(mode)) return Invalid(kOperation, "address mode", mode);
  }
  // The limit holds for every filter, including those that do not use anisotropy.
  if (desc.MaxAnisotropy > 16) return Invalid(kOperation, "MaxAnisotropy", desc.MaxAnisotropy);
  // ComparisonFunc is ignored for ordinary filters, so any value passes there; CreateGlSampler
  // likewise reads it only for comparison filters.
  if (IsComparisonFilter(desc.Filter) && !IsComparison(desc.ComparisonFunc)) {
    return Invalid(kOperation, "ComparisonFunc", desc.ComparisonFunc);
  }
  return S_OK;
}

// Callers name only StateObject; the description and interface types are deduced from the
// arguments, and the validator must take that same description type.
template <typename StateObject, typename Desc, typename Interface>
HRESULT CreateStateObject(ID3D10Device* device, const Desc* desc, Interface** state,
                          HRESULT (*validate)(const Desc&)) {
  // A null description returns before the output pointer is touched. Past this point the output is
  // cleared first, so a failed validation leaves null in it.
  if (desc == nullptr || state == nullptr) return E_INVALIDARG;
  *state = nullptr;
  const HRESULT valid = validate(*desc);
  if (FAILED(valid)) return valid;
  *state = new StateObject(device, *desc);
  return S_OK;
}

}  // namespace

HRESULT CreateGlBlendState(ID3D10Device* device, const D3D10_BLEND_DESC* desc,
                           ID3D10BlendState** state) {
  return CreateStateObject<GlBlendState>(device, desc, state, ValidateBlendDesc);
}

HRESULT CreateGlDepthStencilState(ID3D10Device* device, const D3D10_DEPTH_STENCIL_DESC* desc,
                                  ID3D10DepthStencilState** state) {
  return CreateStateObject<GlDepthStencilState>(device, desc, state, ValidateDepthStencilDesc);
}

HRESULT CreateGlRasterizerState(ID3D10Device* device, const D3D10_RASTERIZER_DESC* desc,
                                ID3D10RasterizerState** state) {
  return CreateStateObject<GlRasterizerState>(device, desc, state, ValidateRasterizerDesc);
}

// Does not use CreateStateObject because the GL sampler has to exist before the state object that
// will own it.
HRESULT CreateGlSamplerState(ID3D10Device* device, const D3D10_SAMPLER_DESC* desc,
                             ID3D10SamplerState** state) {
  if (desc == nullptr || state == nullptr) return E_INVALIDARG;
  *state = nullptr;
  const HRESULT valid = ValidateSamplerDesc(*desc);
  if (FAILED(valid)) return valid;
  const GLuint name = CreateGlSampler(*desc);
  // CreateGlSampler has already reported the cause and freed its sampler. On success the name
  // passes to GlSamplerState, whose destructor deletes it.
  if (name == 0) return E_FAIL;
  *state = new GlSamplerState(device, *desc, name);
  return S_OK;
}
