// Blend, depth-stencil, rasterizer and sampler state objects: immutable descriptions, and
// how each is put into GL.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/default_states.h"
#include "platform/d3d10/ref_counted.h"

template <typename Interface, typename Desc>
class GlStateObject : public DeviceChild<Interface> {
 public:
  GlStateObject(ID3D10Device* device, const Desc& desc)
      : DeviceChild<Interface>(device), desc_(desc) {}

  void GetDesc(Desc* desc) override {
    if (desc != nullptr) *desc = desc_;
  }
  const Desc& desc() const { return desc_; }

 protected:
  ~GlStateObject() override = default;

 private:
  Desc desc_;
};

class GlBlendState final : public GlStateObject<ID3D10BlendState, D3D10_BLEND_DESC> {
 public:
  using GlStateObject::GlStateObject;

 private:
  ~GlBlendState() override = default;
};

class GlDepthStencilState final
    : public GlStateObject<ID3D10DepthStencilState, D3D10_DEPTH_STENCIL_DESC> {
 public:
  using GlStateObject::GlStateObject;

 private:
  ~GlDepthStencilState() override = default;
};

class GlRasterizerState final
    : public GlStateObject<ID3D10RasterizerState, D3D10_RASTERIZER_DESC> {
 public:
  using GlStateObject::GlStateObject;

 private:
  ~GlRasterizerState() override = default;
};

// A GL sampler object made from the description.
class GlSamplerState final : public GlStateObject<ID3D10SamplerState, D3D10_SAMPLER_DESC> {
 public:
  GlSamplerState(ID3D10Device* device, const D3D10_SAMPLER_DESC& desc, GLuint name)
      : GlStateObject(device, desc), name_(name) {}
  GLuint name() const { return name_; }

 private:
  ~GlSamplerState() override { glDeleteSamplers(1, &name_); }
  GLuint name_;
};

// ID3D10Device::Create*State: E_INVALIDARG for a value outside its enumeration, E_NOTIMPL
// (and why, on stderr) for what GL 3.3 here cannot do.
HRESULT CreateGlBlendState(ID3D10Device* device, const D3D10_BLEND_DESC* desc,
                           ID3D10BlendState** state);
HRESULT CreateGlDepthStencilState(ID3D10Device* device, const D3D10_DEPTH_STENCIL_DESC* desc,
                                  ID3D10DepthStencilState** state);
HRESULT CreateGlRasterizerState(ID3D10Device* device, const D3D10_RASTERIZER_DESC* desc,
                                ID3D10RasterizerState** state);
HRESULT CreateGlSamplerState(ID3D10Device* device, const D3D10_SAMPLER_DESC* desc,
                             ID3D10SamplerState** state);

// A GL sampler object for a valid description (the device's default sampler is one); 0 on
// failure, said on stderr.
GLuint CreateGlSampler(const D3D10_SAMPLER_DESC& desc);

// glEnable or glDisable of one capability.
void SetCapability(GLenum capability, bool enabled);

// Put a state into the current GL context.
void ApplyBlendState(const D3D10_BLEND_DESC& desc, const FLOAT blendFactor[4], UINT sampleMask);
void ApplyDepthStencilState(const D3D10_DEPTH_STENCIL_DESC& desc, UINT stencilRef);
void ApplyRasterizerState(const D3D10_RASTERIZER_DESC& desc);
